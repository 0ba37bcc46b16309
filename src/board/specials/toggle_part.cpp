// Toggles: question marks, spikes, ghosts and cages change state once a turn.
#include "board/specials/toggle_part.h"

#include <algorithm>

#include "board/bubble.h"
#include "board/kind_table.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/skeleton/skeleton_animation.h"

namespace qb {

namespace {
constexpr BubbleType kSpikeOpen = 85;
constexpr BubbleType kSpikeClosed = 86;
constexpr float kCoverWait = 0.4f;
constexpr float kSpikeWait = 0.6f;
constexpr float kLongWait = 0.8f;
}  // namespace

// Records which toggles the board holds, so that turns can skip the passes with nothing to change.
// The flags are only ever switched on here.
void TogglePart::onBuilt() {
    for (int r = 0; r < board_->rowCount(); ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const Bubble* bubble = board_->bubbleAt(r, c);
            if (!bubble) continue;
            const BubbleType kind = bubble->getType(), overlay = bubble->getOverlayType();
            hasQuestionMarks = hasQuestionMarks || bubble->getQuestionMark();
            hasSpikes = hasSpikes || kind == kSpikeOpen || kind == kSpikeClosed;
            if (overlay == kOverlayToggleSolid || overlay == kOverlayToggleGhost) {
                hasGhosts = true;
                ghostPlane_[r][c] = overlay;
            }
            hasCages = hasCages || overlay == kOverlayCageClosed || overlay == kOverlayCageOpen;
        }
    }
}

float TogglePart::onTurnEnd(float /*settled*/) {
    // Runs first on each board. On gear levels it handles the spikes alone, and the other three
    // follow below, so no bubble is toggled by both paths. The result is the longest wait, not the
    // sum, because the animations overlap.
    float wait = toggleTwoStateBubbles();
    // The gears' turn carries the rest; until it runs here they follow the toggles at once.
    if (board_->hasGears()) {
        if (hasQuestionMarks) wait = std::max(wait, advanceQuestionMarks());
        if (hasGhosts) wait = std::max(wait, toggleGhosts());
        if (hasCages) wait = std::max(wait, toggleCages());
    }
    return wait;
}

// The index wraps at the number of colours: with 4 it goes 0, 1, 2, 3, 0. A count that has shrunk
// below the index also brings it back to 0.
void TogglePart::advanceIndex() {
    const int count = board_->getBoardTypeCount();
    if (++questionColourIndex >= count) questionColourIndex = 0;
}

float TogglePart::toggleTwoStateBubbles() {
    // A repeated call while the flag is set changes nothing; without this the two-state bubbles
    // would flip straight back.
    if (togglesDone) return 0;
    const bool gears = board_->hasGears();
    // On gear levels the question marks, ghosts and cages wait for the gears.
    const bool questions = hasQuestionMarks && !gears;
    const bool ghosts = hasGhosts && !gears;
    const bool cages = hasCages && !gears;
    if (!questions && !hasSpikes && !ghosts && !cages) return 0;
    togglesDone = true;
    // Advanced once before the loop, so all question marks of a pass use the same place in their
    // cycles.
    if (questions) advanceIndex();
    // Shared by the cages of this pass, so the sound plays once however many there are.
    bool soundPlayed = false;
    for (int r = 0; r < board_->rowCount(); ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            Bubble* bubble = board_->bubbleAt(r, c);
            if (!bubble) continue;
            if (questions) changeQuestionMark(bubble, r, c);
            if (hasSpikes) toggleSpike(bubble);
            if (ghosts) toggleGhost(bubble, r, c);
            if (cages) toggleCage(bubble, soundPlayed);
        }
    }
    // Spikes alone give 0.6 s, spikes with cages 0.8 s. Ghosts add nothing, as their state changes
    // at once and only the fade runs on.
    float wait = 0;
    if (hasSpikes) wait = std::max(wait, kSpikeWait);
    if (questions || cages) wait = std::max(wait, kLongWait);
    return wait;
}

float TogglePart::advanceQuestionMarks() {
    advanceIndex();
    bool changed = false;
    for (int r = 0; r < board_->rowCount(); ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            // The call stands left of the ||, so it still runs once changed is true; the other way
            // round, the marks after the first change would be skipped.
            if (Bubble* bubble = board_->bubbleAt(r, c))
                changed = changeQuestionMark(bubble, r, c) || changed;
        }
    }
    return changed ? kLongWait : 0;
}

float TogglePart::toggleGhosts() {
    for (int r = 0; r < board_->rowCount(); ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            if (Bubble* bubble = board_->bubbleAt(r, c)) toggleGhost(bubble, r, c);
        }
    }
    return 0;
}

float TogglePart::toggleCages() {
    bool changed = false, soundPlayed = false;
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            if (Bubble* bubble = board_->bubbleAt(r, c)) changed = toggleCage(bubble, soundPlayed) || changed;
        }
    }
    return changed ? kLongWait : 0;
}

// Returns whether the mark changes colour, which decides if advanceQuestionMarks asks for a wait.
bool TogglePart::changeQuestionMark(Bubble* bubble, int row, int column) {
    if (!bubble->getQuestionMark()) return false;
    const int index = questionColourIndex;
    // The index is held within 0..5, the places of a cycle, so an index of 7 would read place 5.
    const BubbleType next = board_->getQuestionMarkColours(
        bubble->getQuestionMarkId())[static_cast<std::size_t>(std::clamp(index, 0, 5))];
    // A cycle shorter than the level's colours leaves its empty places out.
    if (next == 0) return false;
    eng::Node* flash = bubble->getChildByTag(kQuestionTag);
    // With no flash child there is nothing to animate, and the colour changes immediately.
    if (!flash) {
        finishQuestionColour(bubble, row, column);
        return true;
    }
    // An earlier flash may have been cut off half way, so scale and opacity are put back before
    // the new one starts.
    flash->stopAllActions();
    flash->setScale(1);
    flash->setOpacity(255);
    // The colour changes after 0.26 s, when the flash is back at normal size and still covers the
    // bubble. The whole sequence takes 0.54 s, within the 0.8 s wait.
    flash->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.1), eng::Show::create(), eng::ScaleTo::create(0.08, 1.2f),
        eng::ScaleTo::create(0.08, 1.0f),
        eng::CallFunc::create([this, bubble, row, column] { finishQuestionColour(bubble, row, column); }),
        eng::DelayTime::create(0.08),
        eng::Spawn::create(eng::ScaleTo::create(0.12, 1.1f), eng::FadeOut::create(0.12)),
        eng::Spawn::create(eng::ScaleTo::create(0.08, 1.0f), eng::FadeIn::create(0.08)),
        eng::Hide::create()));
    return true;
}

void TogglePart::finishQuestionColour(Bubble* bubble, int row, int column) {
    // The bubble may have popped or fallen while its flash ran.
    if (board_->bubbleAt(row, column) != bubble) return;
    // The colour is looked up anew from the current index, not carried over from the start of the
    // flash.
    const BubbleType next = board_->getQuestionMarkColours(
        bubble->getQuestionMarkId())[static_cast<std::size_t>(std::clamp(questionColourIndex, 0, 5))];
    if (next == 0) return;
    bubble->setType(next);
    const std::string frame = Bubble::getStringByType(next);
    // Without a frame name the type still changes and the old picture stays.
    if (!frame.empty()) bubble->setSpriteFrame(frame);
}

bool TogglePart::toggleSpike(Bubble* bubble) {
    const BubbleType kind = bubble->getType();
    if (kind != kSpikeOpen && kind != kSpikeClosed) return false;
    // The kind swaps after 0.3 s, at the largest scale, and the sequence ends at 0.4 s, before the
    // 0.6 s wait is over.
    bubble->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.1), eng::Show::create(), eng::ScaleTo::create(0.1, 0.8f),
        eng::ScaleTo::create(0.1, 1.3f),
        eng::CallFuncN::create([](eng::Node* node) { swapSpikeKind(static_cast<Bubble*>(node)); }),
        eng::ScaleTo::create(0.1, 1.0f)));
    return true;
}

void TogglePart::swapSpikeKind(Bubble* bubble) {
    if (!bubble) return;
    // The kind is read again at the swap, so a bubble that turned into something else during the
    // animation is left alone.
    const BubbleType kind = bubble->getType();
    if (kind != kSpikeOpen && kind != kSpikeClosed) return;
    const BubbleType next = kind == kSpikeOpen ? kSpikeClosed : kSpikeOpen;
    bubble->setType(next);
    const std::string frame = Bubble::getStringByType(next);
    if (!frame.empty()) bubble->setSpriteFrame(frame);
}

bool TogglePart::toggleGhost(Bubble* bubble, int row, int column) {
    // Cleared first, so a bubble that no longer has a ghost overlay leaves no old entry behind;
    // the new overlay is written only after a toggle.
    ghostPlane_[row][column] = 0;
    const BubbleType overlay = bubble->getOverlayType();
    if (overlay == kOverlayToggleSolid) {
        // The overlay changes at once and the 0.15 s fade just follows it, which is why
        // toggleGhosts returns 0.
        bubble->setOverlayType(kOverlayToggleGhost);
        bubble->runAction(eng::FadeTo::create(0.15, static_cast<std::uint8_t>(kGhostOpacity)));
    } else if (overlay == kOverlayToggleGhost) {
        bubble->setOverlayType(kOverlayToggleSolid);
        bubble->runAction(eng::FadeTo::create(0.15, 255));
    } else {
        return false;
    }
    ghostPlane_[row][column] = bubble->getOverlayType();
    return true;
}

// soundPlayed belongs to the caller's pass: the first cage plays the sound and sets it for the
// rest.
bool TogglePart::toggleCage(Bubble* bubble, bool& soundPlayed) {
    const BubbleType overlay = bubble->getOverlayType();
    if (overlay != kOverlayCageClosed && overlay != kOverlayCageOpen) return false;
    eng::Node* cage = bubble->getChildByTag(kCageTag);
    if (auto* skeleton = dynamic_cast<eng::SkeletonAnimation*>(cage))
        skeleton->setAnimation(0, overlay == kOverlayCageOpen ? "oppen1" : "oppen2", false);
    if (!soundPlayed) {
        playSoundEffect("yk_unh_illinois");
        soundPlayed = true;
    }
    if (cage) cage->setVisible(true);
    // The overlay changes 0.4 s after the animation starts, so until then the bubble still reports
    // its old state. The 0.8 s wait covers this.
    bubble->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.4),
        eng::CallFuncN::create([](eng::Node* node) { swapCageOverlay(static_cast<Bubble*>(node)); })));
    return true;
}

void TogglePart::swapCageOverlay(Bubble* bubble) {
    if (!bubble) return;
    bubble->setOverlayType(bubble->getOverlayType() == kOverlayCageClosed ? kOverlayCageOpen
                                                                          : kOverlayCageClosed);
}

}  // namespace qb
