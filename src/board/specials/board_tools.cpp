// The in-play tools on the shooter ball: the wild ball, the line tool and the third queued ball, and
// the wild ball's clear around its landing cell.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "board/board_hud_listener.h"
#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/kind_table.h"
#include "board/specials/blast_cells.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/action/animate.h"
#include "eng/scene/animation.h"
#include "eng/scene/particle_system.h"
#include "eng/scene/sprite.h"

namespace qb {

namespace {

// Arms and disarms the shooter ball's tools and carries out the clears they lead to. The tools'
// state sits in boosters_, where wildArmed and lineToolArmed tell what the shot is; arming the
// line tool first tries to take the wild ball back. clearAround marks the groups next to the
// landing cell and then settles each marked bubble, while lineToolClear scores a computed set of
// cells and gives them to blastCell. Both restart largestDelay_ from zero and end the turn
// themselves, unless something they set off is left to do so.
constexpr int kWildLevelIndex = 11;
constexpr int kToolEffectZ = 150;
constexpr int kIndicatorZ = 3;
constexpr int kDotTurnTag = 151;
constexpr float kClearStep = 0.03f;
constexpr float kLineGiftBagTime = 2.5f;

// The line tool's cells: the row blast's delays, every cell already scored by the tool itself.
constexpr BlastDelays kLineToolDelays = [] {
    BlastDelays d = kRowBlastDelays;
    d.scores = false;
    return d;
}();

// With once set, the system removes itself when it finishes, so its pointer must not be kept.
// wildEffects_ holds on to its two systems and therefore passes false.
eng::ParticleSystem* addParticle(eng::Node* parent, const char* file, eng::Vec2 at, float scale, int z,
                                 bool once) {
    eng::ParticleSystem* p = eng::ParticleSystem::create(file);
    p->setPosition(at);
    p->setScale(scale);
    p->setAutoRemoveOnFinish(once);
    parent->addChild(p, z);
    return p;
}

}  // namespace

bool BoardLayerImpl::canUseTool() const {
    const BoosterPart& b = *boosters_;
    // The shooter must hold a plain colour without an overlay, and neither an armed line tool nor
    // a busy meter may be in the way.
    return currentBubble_ && isPlainColour(currentBubble_->getType()) &&
           currentBubble_->getOverlayType() == 0 && !b.lineToolArmed && !b.meterBusy;
}

// --- the wild ball ---------------------------------------------------------------------------------

void BoardLayerImpl::armWildBall() {
    BoosterPart& b = *boosters_;
    if (!currentBubble_) return;
    if (b.fromItem) {
        cancelColourBoosters();
    } else {
        // Has to be saved before the reskin below, or cancelWildBall would give the ball back its
        // wild kind instead of its colour.
        b.savedShooterKind = currentBubble_->getType();
    }
    b.wildArmed = true;
    if (level_ == kWildLevelIndex) b.wildPersists = true;
    fadeOutCellMasks();
    skinAimGuide(kKindRed, true);
    reskinBubble(currentBubble_, kKindWildBall);
    // Where the wild ball persists, the ball waiting next becomes wild as well.
    if (b.wildPersists && nextBubble_) reskinBubble(nextBubble_, kKindWildBall);
    showWildBallEffect();
}

void BoardLayerImpl::cancelWildBall() {
    BoosterPart& b = *boosters_;
    // On the level where the wild ball stays, nothing takes it back.
    if (!hudListener_ || !b.wildArmed || b.wildPersists) return;
    if (currentBubble_) reskinBubble(currentBubble_, b.savedShooterKind);
    b.wildArmed = false;
    // Comes after the reskin, so the guide takes the restored kind and not the wild one.
    if (currentBubble_) skinAimGuide(currentBubble_->getType(), false);
    hudListener_->bubbleLayerNotifyUpdateToolTrip();
    hideWildBallEffect();
}

void BoardLayerImpl::showWildBallEffect() {
    const eng::Vec2 at = getShooterPosition();
    // The two lasting effects are made once, then moved to the shooter and shown again each time.
    // The two bursts after them are made anew and remove themselves.
    if (wildEffects_.empty()) {
        wildEffects_.push_back(addParticle(this, "by/tlf_alo_farmland.plist", at, 1, 1, false));
        wildEffects_.push_back(addParticle(this, "by/tlf_man_vector.plist", at, 1, 105, false));
    }
    for (eng::Node* effect : wildEffects_) {
        effect->setPosition(at);
        effect->setVisible(true);
    }
    addParticle(this, "by/tlf_avo_second.plist", at, 1, 1, true);
    addParticle(this, "by/tlf_man_boldtype.plist", at, 1, 105, true);
}

void BoardLayerImpl::hideWildBallEffect() {
    for (eng::Node* effect : wildEffects_) effect->setVisible(false);
}

// Works in two passes: the first marks the group of each neighbour of the landing cell, whatever
// its kind, and the second settles the marked bubbles one at a time. Bubbles with a blast, a shot
// target, a charge or an obstacle leave the loop early; the rest are scored and popped.
void BoardLayerImpl::clearAround(int row, int column, bool rowFlag) {
    largestDelay_ = 0;
    resetGroupCounter();
    Bubble* shot = bubbleAt(row, column);
    const eng::Vec2 centre = cellToPosition(row, column);
    playFrameAnimationAt(centre, "you_turn_DOM", 12, 0.02f, 0);
    for (const GridCell& n : neighbourCells(row, column, rowFlag ? 1 : 0)) {
        Bubble* next = bubbleAt(n.row, n.column);
        // A neighbour already marked belongs to the group of an earlier one, so two touching
        // neighbours of one colour are gathered once.
        if (next && next != shot && !next->getIsSame())
            markGroup(n.row, n.column, next->getFlag(), next->getType());
    }
    bool charged = false;
    bool blastsToCome = false;
    for (const GridCell& cell : groupCells_) {
        Bubble* bubble = bubbleAt(cell.row, cell.column);
        if (!bubble || bubble == shot || !bubble->getIsSame()) continue;
        // Taking the mark off as the bubble is handled makes a second entry for the same cell fall
        // through the test above, and leaves no mark on bubbles that stay on the board.
        bubble->setIsSame(false);
        const float d = squareDistance(cell.row, cell.column, row, column) * kClearStep;
        raiseLargestDelay(d);
        const BubbleType overlay = bubble->getOverlayType();
        if (overlay == kOverlayRescueTarget) {
            rescue_->freeTarget(cell.row, cell.column, d);
            ++freedThisShot_;
        }
        if (traitsOf(bubble->getType()).setsOffBlast != SpecialBlast::kNone) {
            // The blast bubble is not popped here: it stays in its cell until its own reaction is
            // due after d.
            triggerSpecialAfter(cell.row, cell.column, d);
            ++boosters_->specialsTriggered;
            blastsToCome = true;
            continue;
        }
        if (overlay == kOverlayShotTargetMinusTwo || overlay == kOverlayShotTargetPlusTwo) {
            collectShotTarget(cell.row, cell.column, d, overlay == kOverlayShotTargetPlusTwo);
            if (overlay == kOverlayShotTargetPlusTwo) {
                popBubble(bubble, d, false, false);
                grid_[cell.row][cell.column] = nullptr;
            }
            continue;
        }
        if (overlay == kOverlayMeterCharge) {
            collectChargeBubble(cell.row, cell.column, d);
            continue;
        }
        // What follows is for bubbles that no special case has claimed. The meter, the score, the
        // gift bag and the jewels all come before the pop, while the bubble is still in its cell.
        if (reactAsObstacle(cell.row, cell.column, d)) continue;
        notifyMoveToColourMeter(bubble->getType(), bubble->getPosition());
        charged = charged || chargesMeter(bubble->getType());
        groupCleared_ = true;
        scorePopped(cell.row, cell.column, d + 0.6f);
        openGiftBag(row, column, cell.row, cell.column);
        popKind13Group(row, column, cell.row, cell.column, bubble->getType());
        popBubble(bubble, d, false, false);
        grid_[cell.row][cell.column] = nullptr;
    }
    groupCells_.clear();
    // The meter is told once per clear, however many of the popped bubbles charge it.
    if (charged) notifyFillColourMeter();
    // The shot goes last because popKind13Group looks for the wild ball in the landing cell during
    // the loop.
    if (shot) {
        popBubble(shot, 0, false, true);
        grid_[row][column] = nullptr;
        shotConsumed_ = true;
    }
    // A blast bubble it set off ends the turn with its own blast; an opened gift bag adds its opening.
    if (shotHits_.giftBagOpened) {
        // With a longest delay of 0.3 s the turn ends after 2.6 s when a bag was opened, and after
        // 0.4 s in the plain case below.
        largestDelay_ += 2.3f;
        endTurn(largestDelay_);
    } else if (!blastsToCome) {
        endTurn(largestDelay_ + 0.1f);
    }
}

void BoardLayerImpl::hitRocksAround(int row, int column, bool rowFlag) {
    for (const GridCell& n : neighbourCells(row, column, rowFlag ? 1 : 0)) {
        // Read inside the loop, so each neighbour is judged by what the earlier hits have left.
        const Bubble* b = bubbleAt(n.row, n.column);
        if (b && b->getOverlayType() == kOverlayRock) hitRock(n.row, n.column, 0);
    }
}

// --- the line tool ---------------------------------------------------------------------------------

void BoardLayerImpl::armLineTool() {
    BoosterPart& b = *boosters_;
    // cancelWildBall refuses where the wild ball persists, so there the ball stays wild with the
    // line tool armed on top.
    if (b.wildArmed) cancelWildBall();
    b.lineToolArmed = true;
    if (!lineToolIndicator_) {
        lineToolIndicator_ = eng::Node::create();
        addChild(lineToolIndicator_, kIndicatorZ);
    }
    // Cleared first, so arming again does not stack a second set of marks and particles.
    lineToolIndicator_->removeAllChildren();
    // The indicator's points are those of a ball's picture, whose centre is the shooter.
    lineToolIndicator_->setPosition(getShooterPosition() - eng::Vec2(53.5f, 54));
    lineToolIndicator_->setVisible(true);
    addParticle(lineToolIndicator_, "by/tlf_arb_serial.plist", eng::Vec2(53.5f, 54), 0.5f, 1, true);
    addParticle(lineToolIndicator_, "by/tlf_lig_both.plist", eng::Vec2(53.5f, 54), 1, -1, true);
    addParticle(lineToolIndicator_, "by/tlf_sin_project.plist", eng::Vec2(45, 54), 1.4f, -1, true);
    eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName("fol_pumpk_makaha5.png");
    mark->setPosition(53.5f, 54);
    lineToolIndicator_->addChild(mark, 1);
    mark->runAction(
        eng::RepeatForever::create(eng::Animate::create(lookAnimation("fol_pumpk_makaha", 5, 0.6f))));
    skinAimGuide(kKindRed, true);
    // The dots of the guide's first line turn while the tool is armed.
    for (eng::Sprite* dot : guideDots_[0]) {
        eng::Action* turn = eng::RepeatForever::create(eng::RotateBy::create(1.0, 360));
        // The tag lets disarmLineTool stop the turning without touching other actions on the dot.
        turn->setTag(kDotTurnTag);
        dot->runAction(turn);
    }
}

void BoardLayerImpl::disarmLineTool() {
    boosters_->lineToolArmed = false;
    if (lineToolIndicator_) {
        lineToolIndicator_->removeAllChildren();
        lineToolIndicator_->setVisible(false);
    }
    for (eng::Sprite* dot : guideDots_[0]) {
        dot->stopActionByTag(kDotTurnTag);
        // Stopping the turn leaves the dot at whatever angle it had reached, so it is set straight
        // again.
        dot->setRotation(0);
    }
}

void BoardLayerImpl::lineToolClear(int row, int column) {
    BoosterPart& b = *boosters_;
    if (!isBoardCell(row, column, rowParityFlag_)) {
        // A shot that ends outside the board clears nothing, but the turn still has to end or play
        // would not go on.
        endTurn(0.3f);
        return;
    }
    playSoundEffect("yk_lau_south");
    largestDelay_ = 0;
    const eng::Vec2 at = cellToPosition(row, column);
    eng::Sprite* impact = eng::Sprite::createWithSpriteFrameName("med_constraint.png");
    impact->setPosition(at);
    impact->setScale(0.3f);
    addChild(impact, kToolEffectZ);
    impact->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3, 1.0f), eng::FadeOut::create(1.0),
                                            eng::Hide::create(), eng::RemoveSelf::create()));
    addParticle(this, "by/tlf_sta_riddle.plist", at, 1.2f, kToolEffectZ, true);
    addParticle(this, "by/tlf_dis_contract.plist", at, 1.2f, kToolEffectZ, true);
    addParticle(this, "by/tlf_aus_subroutine.plist", at, 1, kToolEffectZ, true);

    BlastTally tally;
    tally.chainFromRow = row;
    for (const BlastReach& cell : lineToolCells(row, column, rowParityFlag_)) {
        // The clear runs outwards at 0.1 s a step: a cell with reach 3 goes at 0.3 s and scores at
        // 0.9.
        const float t = 0.1f * cell.reach;
        if (!canBlastBubble(bubbleAt(cell.row, cell.column))) continue;
        // A tool pop: 50 points for whatever the cell holds.
        scorePopped(cell.row, cell.column, t + 0.6f, false, {}, true);
        blastCell(cell.row, cell.column, t, kLineToolDelays, tally);
    }
    // The later of the two tallied times counts, plus 0.3 s: 1.1 and 0.8 give 1.4. If a gift bag
    // was hit and the last traveller's delay is 0.5, the bag's 3.0 s takes over.
    float end = std::max(tally.largestCell, tally.largestEffect) + 0.3f;
    if (b.giftBagHit) end = std::max(end, b.lastTravellerDelay + kLineGiftBagTime);
    largestDelay_ = end;
    // A special that was set off, or a four-way run in progress, is left to end the turn; ending
    // it here too would cut in on them.
    if (!tally.setOffSpecial && !b.fourWayRunning) endTurn(end);
}

// --- the third ball --------------------------------------------------------------------------------

void BoardLayerImpl::showThirdBall() {
    thirdBallOn_ = true;
    // Three or more shots show both waiting balls, one or two hide the third, and none hides the
    // next. Either ball may be missing, so each is tested before use.
    const int shots = remainingBubbleCount_;
    if (shots <= 0) {
        if (nextBubble_) nextBubble_->setVisible(false);
    } else if (shots <= 2) {
        if (thirdBubble_) thirdBubble_->setVisible(false);
    } else {
        if (nextBubble_) nextBubble_->setVisible(true);
        if (thirdBubble_) thirdBubble_->setVisible(true);
    }
}

}  // namespace qb
