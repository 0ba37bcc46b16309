// A booster or tool ball that landed: the single blast of one colour booster, the combination of
// several, the wild ball's clear, and the line tool's shot, which never flies.
#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/kind_table.h"
#include "eng/action/actions.h"
#include "eng/scene/particle_system.h"

namespace qb {

bool BoardLayerImpl::resolveBoosterShot(Bubble* shot, int row, int column, bool rowFlag) {
    BoosterPart& b = *boosters_;
    const BubbleType kind = shot->getType();
    // The shot is spent where it lands; the shooter gets a fresh ball of the colour it replaced.
    if (currentBubble_ == shot) currentBubble_ = nullptr;
    matchStreak_ = 0;
    if (kind == kKindWildBall) {
        clearAround(row, column, rowFlag);
        hitRocksAround(row, column, rowFlag);
        return true;
    }
    auto armedAlone = [&](BoosterColour c, BubbleType ball) {
        return kind == ball && b.isArmed(c) && b.armedCount == 1;
    };
    const bool yellowAlone = armedAlone(BoosterColour::kYellow, boosterLook(BoosterColour::kYellow).ball);
    if (armedAlone(BoosterColour::kRed, boosterLook(BoosterColour::kRed).ball)) {
        bombBlast(row, column, rowFlag, 0.2f, "mod_fathe_castle", 7, 0.05f, true);
    } else if (armedAlone(BoosterColour::kGreen, boosterLook(BoosterColour::kGreen).ball)) {
        clearColumnBlast(row, column, rowFlag);
    } else if (armedAlone(BoosterColour::kBlue, boosterLook(BoosterColour::kBlue).ball)) {
        clearRowBlast(row, column, rowFlag);
    } else if (yellowAlone) {
        runYellowBooster();
    } else {
        const Combination combination = chooseCombination(b.armedCount, b.armed);
        if (combination == Combination::kNone) {
            // A booster ball with nothing armed behind it spends itself.
            popLandedShot(row, column);
            endTurn(0.1f);
        } else {
            runCombination(combination, row, column, combination == Combination::kRedBlue ? false : rowFlag);
            // Four together leave the turn's end to the resolution unless a gift bag stretches it.
            if (combination == Combination::kAllFour && !b.giftBagHit) endTurn(largestDelay_);
        }
    }
    // The yellow booster counts its own shot.
    if (!yellowAlone) ++b.specialsTriggered;
    b.disarmColours();
    removeYellowExtraBalls();
    return true;
}

void BoardLayerImpl::resolveLineToolShot(GridCell target) {
    disableBoardTouch();
    landingCell_ = {-1, -1};
    beginResolution();
    ++shotsFired_;
    matchStreak_ = 0;
    lineToolClear(target.row, target.column);
    // The tool is spent; the ball it rode on stays in the shooter.
    disarmLineTool();
}

void BoardLayerImpl::resolveSideBallLanding() {
    if (leftBallFlying_ || rightBallFlying_ || !deferredShot_) return;
    Bubble* shot = deferredShot_;
    deferredShot_ = nullptr;
    resolveLandedShot(shot);
}

}  // namespace qb
