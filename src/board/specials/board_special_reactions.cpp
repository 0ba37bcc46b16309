// Reactions of special bubbles during a resolution. Until the boosters, blasts, covers, clouds, rocks,
// linked groups and shot targets have their own effects, each special simply pops (or, for covers,
// holds) so that a turn always runs to its end and the level can still be decided.
#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "eng/action/actions.h"

namespace qb {

void BubbleBoardLayer::resolveBoosterShot(Bubble* shot, int row, int column) {
    (void)shot;
    // A booster or wild ball spends itself where it lands.
    popLandedShot(row, column);
    endTurn(0.1f + largestDelay_);
}

void BubbleBoardLayer::collectShotTarget(int row, int column, float delay, bool /*plusTwo*/) {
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

void BubbleBoardLayer::setOffSpecial(int row, int column, bool /*rowFlag*/, float delay) {
    Bubble* bubble = bubbleAt(row, column);
    if (!bubble || isCoveredBubble(bubble)) return;
    scorePopped(row, column, delay + 0.4f);
    popBubble(bubble, delay, false, true);
    grid_[row][column] = nullptr;
}

void BubbleBoardLayer::showOneTargetLeftStandIn() {}

}  // namespace qb
