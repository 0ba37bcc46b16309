/*
 * Small helpers for splitting text, drawing distinct numbers, delaying actions and spacing items
 * in a row. They keep no state between calls except the tall-screen flag, which the start-up sets
 * and layout code reads.
 */
#include "core/common_helpers.h"

#include <cstdlib>

#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/node.h"

namespace qb {

namespace {
bool gTallScreen = false;
}  // namespace

std::vector<std::string> splitString(const std::string& text, const std::string& separators, bool skipEmpty) {
    std::vector<std::string> pieces;
    if (separators.empty()) {  // nothing to cut at: the whole text is one piece
        if (!(skipEmpty && text.empty())) pieces.push_back(text);
        return pieces;
    }
    // Every separator character counts alike, so one scan cuts at any of them.
    size_t start = 0;
    // Runs one step past the end so that the last piece is closed like the others: "1*" gives "1"
    // and an empty piece.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && separators.find(text[i]) == std::string::npos) continue;
        std::string piece = text.substr(start, i - start);
        if (!(skipEmpty && piece.empty())) pieces.push_back(std::move(piece));
        start = i + 1;
    }
    return pieces;
}

int pickDistinctRandoms(int* out, int n, int m) {
    // Only 1..m-1 can be drawn; asking for more would never finish.
    const int wanted = n < 0 ? 0 : (m - 1 < n ? (m - 1 > 0 ? m - 1 : 0) : n);
    int filled = 0;
    while (filled < wanted) {
        const int r = static_cast<int>(lrand48() % m);
        // A zero or a repeat is thrown away and drawn again, so the number of draws taken from the
        // generator varies.
        if (r != 0 && isNotInArray(r, out, filled)) out[filled++] = r;
    }
    return filled;
}

bool isNotInArray(int value, const int* array, int count) {
    for (int i = 0; i < count; ++i) {
        if (array[i] == value) return false;
    }
    return true;
}

void runDelayed(eng::Node* node, eng::FiniteTimeAction* callback, float delay) {
    if (!node || !callback) return;
    eng::Node* helper = eng::Node::create();
    node->addChild(helper);
    // The wait runs on the helper, out of reach of the node's own stopAllActions, and RemoveSelf
    // then clears the helper away.
    helper->runAction(
        eng::Sequence::create(eng::DelayTime::create(delay), callback, eng::RemoveSelf::create()));
}

void playTimelineAfterDelay(eng::Node* node, eng::ActionTimeline* timeline, int start, int end, int offset) {
    if (!node || !timeline) return;
    const float wait = static_cast<float>(start - offset) / eng::ActionTimeline::kFramesPerSecond;
    // Holds the timeline through the wait, when no node may be running it yet.
    eng::RefPtr<eng::ActionTimeline> held(timeline);
    node->runAction(eng::Sequence::create(eng::DelayTime::create(wait > 0 ? wait : 0),
                                          eng::CallFunc::create([node, held, start, end] {
                                              // A timeline that already has a target is only sent
                                              // to the new frames, not run a second time.
                                              if (!held->getTarget()) node->runAction(held.get());
                                              held->gotoFrameAndPlay(start, end, true);
                                          })));
}

eng::Vec2 getRowItemPosition(eng::Vec2 centre, int index, int count, int spacing) {
    const int h = spacing / 2;
    if (count == 1) return centre;
    // Two items stand a full spacing apart: with spacing 100, at x - 50 and x + 50. Three items
    // stand only half of it apart, at x - 50, x and x + 50.
    if (count == 2) return eng::Vec2(centre.x + (index == 0 ? -h : h), centre.y);
    return eng::Vec2(centre.x + static_cast<float>(h * (index - (count - 1) / 2.0)), centre.y);
}

void setTallScreen(bool tall) { gTallScreen = tall; }
bool isTallScreen() { return gTallScreen; }

}  // namespace qb
