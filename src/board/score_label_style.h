#pragma once

#include <string>

namespace eng {
class Label;
}  // namespace eng

namespace qb {

// The board's rising score numbers: white with a dark outline, so that numbers of neighbouring
// bubbles, which overlap while they grow, stay apart and readable over bubbles of any colour.
inline constexpr const char* kScoreLabelFont = "jacket/hand_her.fnt";
// The font draws at 30 px; every scale of a score label is taken times this, so that a number grown
// to twice its size still fits the 60 px between two cells.
inline constexpr float kScoreLabelScale = 0.7f;
inline constexpr float kScoreOutlineWidth = 2;

// Gives `label` the dark rim of the score numbers.
void styleScoreLabel(eng::Label* label);
// Sets the text of `label` (laying text out is dear: unchanged text is skipped).
void setScoreLabelText(eng::Label* label, const std::string& text);

}  // namespace qb
