#pragma once

#include <string>
#include <vector>

#include "eng/base/geometry.h"

namespace eng {
class Node;
class FiniteTimeAction;
class ActionTimeline;
}  // namespace eng

namespace qb {

// --- the "*"-joined list format ----------------------------------------------------------------
// Splits `text` at every character of `separators` (at least one). Empty pieces are kept unless
// skipEmpty: "1**2" gives "1", "", "2"; an empty text gives one empty piece (none with skipEmpty).
// Callers convert pieces with atoi, so an empty piece reads as 0.
std::vector<std::string> splitString(const std::string& text, const std::string& separators, bool skipEmpty);

// --- random picks ------------------------------------------------------------------------------
// Fills out[0..n) with n distinct values from 1..m-1, drawn from the game's 48-bit generator, in
// drawing order. Asked for more than m-1 values, it fills only m-1 (the rest of out is left as it
// was) instead of drawing forever; returns how many it filled.
int pickDistinctRandoms(int* out, int n, int m);
// True when value is not among the first count elements of array.
bool isNotInArray(int value, const int* array, int count);

// --- delayed actions ---------------------------------------------------------------------------
// Runs `callback` (an instant action, usually a CallFunc) once after `delay` seconds on a helper child
// of `node`: it survives node->stopAllActions() but not the node's removal.
void runDelayed(eng::Node* node, eng::FiniteTimeAction* callback, float delay);
// After (start - offset) / 60 s, plays `timeline` on `node` from frame start to frame end, looping.
// Does nothing when node or timeline is null; a negative wait plays at once.
void playTimelineAfterDelay(eng::Node* node, eng::ActionTimeline* timeline, int start, int end, int offset);

// --- layout ------------------------------------------------------------------------------------
// Position of item `index` of a row of `count` items around `centre`, with h = spacing / 2: one item
// at the centre; two at x -/+ h; otherwise h apart, centred (x + h * (index - (count - 1) / 2.0)).
eng::Vec2 getRowItemPosition(eng::Vec2 centre, int index, int count, int spacing);

// --- screen kind -------------------------------------------------------------------------------
// Set once at start-up: true on a tall screen (design 720 x 1440).
void setTallScreen(bool tall);
bool isTallScreen();

}  // namespace qb
