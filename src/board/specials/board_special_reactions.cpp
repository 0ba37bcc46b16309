// Reactions of special bubbles during a resolution. Until the covers, clouds, rocks, linked groups and
// the specials next to a landing have their own effects, each special simply pops (or, for covers,
// holds) so that a turn always runs to its end and the level can still be decided.
#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/kind_table.h"
#include "eng/action/actions.h"

namespace qb {

void BoardLayerImpl::collectShotTarget(int row, int column, float delay, bool /*plusTwo*/) {
    Bubble* bubble = bubbleAt(row, column);
    if (!bubble) return;
    scorePopped(row, column, delay + 0.4f);
    ++targetsFlying_;
    const float arrival = delay + 1.0f;
    raiseLargestDelay(arrival + 0.4f);
    runAction(eng::Sequence::create(eng::DelayTime::create(arrival),
                                    eng::CallFunc::create([this] { onShotTargetArrived(true); })));
    if (bubble->getOverlayType() == kOverlayShotTargetPlus) {
        popBubble(bubble, delay, false, true);
        grid_[row][column] = nullptr;
    }
}

void BoardLayerImpl::setOffSpecial(int row, int column, bool /*rowFlag*/, float delay) {
    Bubble* bubble = bubbleAt(row, column);
    if (!bubble || isCoveredBubble(bubble)) return;
    scorePopped(row, column, delay + 0.4f);
    popBubble(bubble, delay, false, true);
    grid_[row][column] = nullptr;
}

void BoardLayerImpl::showOneTargetLeftStandIn() {}

// A cell struck outside a shot (an elf's landing): a rescue target is freed, a minus target collected,
// jewels and spikes pop their own way, chains, covers, clouds and rocks react as to a blast, and any
// other bubble pops with its points.
void BoardLayerImpl::strikeCell(int row, int column, float delay) {
    const int r = row, c = column;
    Bubble* bubble = bubbleAt(r, c);
    if (!bubble) return;
    const BubbleType overlay = bubble->getOverlayType();
    const Struck byOverlay = overlayTraitsOf(overlay).struck;
    if (overlay == kOverlayRescueTarget) {
        rescue_->freeTarget(r, c, delay);
        ++freedThisShot_;
    }
    if (byOverlay == Struck::kCollects) {
        collectShotTarget(r, c, delay, true);
        popBubble(bubble, delay, false, true);
        grid_[r][c] = nullptr;
        return;
    }
    // The kind's own reaction comes before that of its overlay.
    switch (traitsOf(bubble->getType()).struck) {
        case Struck::kJewel:
            bubble->setVisible(false);
            effects_->showJewelPop(bubble);
            grid_[r][c] = nullptr;
            return;
        case Struck::kSpike:
            popBubble(bubble, delay, false, true);
            grid_[r][c] = nullptr;
            return;
        case Struck::kSetsOff:
        case Struck::kHolds:
            setOffSpecial(r, c, bubble->getFlag(), delay);
            return;
        case Struck::kPops:
        case Struck::kCollects:
            break;
    }
    if (byOverlay == Struck::kSetsOff) {
        setOffSpecial(r, c, bubble->getFlag(), delay);
        return;
    }
    scorePopped(r, c, delay + 0.4f);
    popBubble(bubble, delay, false, true);
    grid_[r][c] = nullptr;
}

}  // namespace qb
