// Resolving a landed shot: the group search, the clear of a matched group in order of distance, the
// specials next to the landing cell, pops, scores and the freeing of rescue targets.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "board/board_hud_listener.h"
#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/kind_table.h"
#include "board/quest_hook.h"
#include "board/score_label_style.h"
#include "core/common_helpers.h"
#include "core/item_coins.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/skeleton/skeleton_animation.h"

namespace qb {

namespace {

constexpr float kPopStep = 0.03f;      // seconds per cell of distance from the landing cell
constexpr float kScoreLag = 0.4f;      // a popped bubble's label shows this long after its pop
constexpr int kScoreLabelCount = 400;  // the ring of reusable labels
constexpr int kMaxStreakLevel = 10;
constexpr int kMaxCombo = 49;
constexpr int kLabelZ = 120;
constexpr float kGiftBagOpening = 2.3f;
constexpr int kBigClear = 20;

float cellDistance(int r1, int c1, int r2, int c2) {
    const float dr = static_cast<float>(r1 - r2);
    const float dc = static_cast<float>(c1 - c2);
    return std::sqrt(dr * dr + dc * dc);
}

// A score label's run, as one action: hidden for the delay, then its text, shown at full opacity
// (the show is reported), a 0.3 s scale down to the resting scale, a 0.8 s rise of 80 points while it
// fades out, hidden. It steps exactly as the sequence of those parts would; a shot starts one per
// popped bubble, so it is one recycled object instead of a dozen.
class ScoreRise final : public eng::ActionInterval, public eng::Recycled<ScoreRise> {
  public:
    static constexpr double kShrink = 0.3;
    static constexpr double kRise = 0.8;
    static constexpr float kRiseBy = 80;

    static ScoreRise* create(double delay, float restScale, std::function<void(eng::Node*)> onShown) {
        return eng::createWith<ScoreRise>([&](ScoreRise& r) {
            r.delay_ = delay;
            r.restScale_ = restScale;
            r.onShown_ = std::move(onShown);
            return r.initWithDuration(delay + kShrink + kRise);
        });
    }
    ScoreRise* clone() const override { return create(delay_, restScale_, onShown_); }

    void startWithTarget(eng::Node* target) override {
        ActionInterval::startWithTarget(target);
        phase_ = Phase::Waiting;
    }
    void update(float /*progress*/) override {
        if (!target_) return;
        const double t = elapsed_;
        // The last step finishes every part, whatever rounding the sums of the steps carry.
        const bool end = t >= duration_ - kTimeEpsilon;
        if (phase_ == Phase::Waiting) {
            if (!end && t < delay_ - kTimeEpsilon) return;
            // Laying text out is the dear part of a label: done when it shows, and only for new text.
            setScoreLabelText(static_cast<eng::Label*>(target_), std::to_string(target_->getTag()));
            target_->setOpacity(255);
            target_->setVisible(true);
            if (onShown_) onShown_(target_);
            shrinkFromX_ = target_->getScaleX();
            shrinkFromY_ = target_->getScaleY();
            phase_ = Phase::Shrinking;
        }
        if (phase_ == Phase::Shrinking) {
            const float k = end ? 1.0f : part(t - delay_, kShrink);
            target_->setScaleX(shrinkFromX_ + (restScale_ - shrinkFromX_) * k);
            target_->setScaleY(shrinkFromY_ + (restScale_ - shrinkFromY_) * k);
            if (k < 1.0f) return;
            riseFrom_ = risePrevious_ = target_->getPosition();
            fadeFrom_ = target_->getOpacity();
            phase_ = Phase::Rising;
        }
        if (phase_ == Phase::Rising) {
            const float k = end ? 1.0f : part(t - delay_ - kShrink, kRise);
            // Whatever else moved the label meanwhile is kept, as a move by would keep it.
            riseFrom_ += target_->getPosition() - risePrevious_;
            const eng::Vec2 p = riseFrom_ + eng::Vec2(0, kRiseBy) * k;
            target_->setPosition(p);
            risePrevious_ = p;
            target_->setOpacity(
                k >= 1.0f ? 0 : static_cast<std::uint8_t>(std::clamp(fadeFrom_ * (1.0f - k), 0.0f, 255.0f)));
            if (k < 1.0f) return;
            target_->setVisible(false);
            phase_ = Phase::Done;
        }
    }

  private:
    friend class eng::Factory;
    ScoreRise() = default;
    enum class Phase { Waiting, Shrinking, Rising, Done };

    static float part(double into, double length) {
        if (into >= length - kTimeEpsilon) return 1.0f;
        return static_cast<float>(std::clamp(into / length, 0.0, 1.0));
    }

    double delay_ = 0;
    float restScale_ = 1;
    std::function<void(eng::Node*)> onShown_;
    Phase phase_ = Phase::Waiting;
    float shrinkFromX_ = 1, shrinkFromY_ = 1, fadeFrom_ = 255;
    eng::Vec2 riseFrom_, risePrevious_;
};

}  // namespace

// --- the group search ------------------------------------------------------------------------------

void BoardLayerImpl::markGroup(int row, int column, bool rowSign, BubbleType colour) {
    disableBoardTouch();
    // An explicit stack: a full 150-row board would recurse 1,800 deep.
    struct Step {
        int row, column;
        bool sign;
    };
    std::vector<Step> stack;
    stack.reserve(64);
    stack.push_back({row, column, rowSign});
    while (!stack.empty()) {
        const Step s = stack.back();
        stack.pop_back();
        Bubble* bubble = bubbleAt(s.row, s.column);
        if (!bubble || bubble->getIsSame() || bubble->getType() != colour) continue;
        if (!canJoinGroup(bubble->getType(), bubble->getOverlayType())) continue;
        bubble->setIsSame(true);
        ++groupCounter_;
        groupCells_.push_back({s.row, s.column});
        if (stopsGroupFill(bubble->getOverlayType())) continue;
        for (const GridCell& n : neighbourCells(s.row, s.column, s.sign ? 1 : 0)) {
            const Bubble* next = bubbleAt(n.row, n.column);
            if (next && !next->getIsSame()) stack.push_back({n.row, n.column, next->getFlag()});
        }
    }
}

// --- resolution ------------------------------------------------------------------------------------

void BoardLayerImpl::resolveLandedShot(Bubble* shot) {
    disableBoardTouch();
    if (!shot) return;
    // The yellow booster's blasts need the cells of its side balls: the shot waits for them.
    if (leftBallFlying_ || rightBallFlying_) {
        deferredShot_ = shot;
        return;
    }
    const int row = static_cast<int>(shot->getRowCol().x);
    const int column = static_cast<int>(shot->getRowCol().y);
    const bool sign = shot->getFlag();
    landingCell_ = {row, column};
    beginResolution();

    if (traitsOf(shot->getType()).boosterBall && resolveBoosterShot(shot, row, column, sign)) {
        reloadAfterShot();
        return;
    }

    shotPoints_ = 0;
    ++shotsFired_;
    matchStreak_ = groupCounter_ >= 3 ? matchStreak_ + 1 : 0;
    // Drawn for the specials of this shot; kept so that a seeded run draws the same numbers.
    specialCoin_ = static_cast<int>(lrand48() % 2);
    dice_->startShot({row, column}, specialCoin_ == 1);
    shotKind_ = shot->getType();
    const int counter = groupCounter_;
    clearMatchedGroup(row, column, sign);
    triggerNeighbourSpecials(row, column, sign);
    if (dice_->thrown) rollPendingDice();

    if (poppedThisShot_) {
        comboCount_ = std::min(comboCount_ + 1, kMaxCombo);
        streakLevel_ = std::min(streakLevel_ + 1, kMaxStreakLevel);
        showComboPanel(row, column, shotHits_.specialNextToShot);
    } else {
        comboCount_ = 0;
        streakLevel_ = 1;
    }

    reloadAfterShot();
    // Blasts set off next to the landing, opened gift bags and thrown dice end the turn themselves.
    if (shotHits_.specialNextToShot || shotHits_.giftBagOpened || dice_->thrown) return;
    const float wait = (counter != 0 ? 0.1f : 0.0f) + (hasGears() ? largestDelay_ : 0.1f);
    if (!hasGears()) largestDelay_ = 0.1f;
    endTurn(wait);
}

void BoardLayerImpl::beginResolution() {
    largestDelay_ = 0;
    endTurnGuard_ = false;
    colourListCurrent_ = false;
    dropDone_ = false;
    groupCleared_ = false;
    shotConsumed_ = false;
    poppedThisShot_ = false;
    specialReacted_ = false;
    freedThisShot_ = 0;
    shotHits_ = {};
    boosters_->specialsTriggered = 0;
    counters_->stepped = false;
    for (BoardPart* part : partList_) part->onShot();
    boosters_->startShot();
}

void BoardLayerImpl::reloadAfterShot() {
    if (!shotUsedTool_) {
        reloadShooter();
        return;
    }
    // A tool or booster shot spends no shot: a fresh ball of the colour it replaced takes its place,
    // shown when the turn closes.
    if (currentBubble_ || levelWon_) return;
    BubbleType kind = boosters_->savedShooterKind;
    if (!isPlainColour(kind)) kind = randomListedColour();
    currentBubble_ = Bubble::initWithType(kind);
    currentBubble_->setPosition(getShooterPosition());
    currentBubble_->setVisible(false);
    addMaskChild(currentBubble_);
    addChild(currentBubble_, 2);
    if (boosters_->wildPersists) {
        boosters_->savedShooterKind = kind;
        reskinBubble(currentBubble_, kKindWildBall);
        boosters_->wildArmed = true;
    }
    skinAimGuide(currentBubble_->getType(), false);
}

void BoardLayerImpl::clearMatchedGroup(int row, int column, bool /*rowFlag*/) {
    if (!isInsideGrid(row, column)) return;
    largestDelay_ = 0;
    const Bubble* landed = bubbleAt(row, column);
    const BubbleType groupKind = landed ? landed->getType() : kKindNone;
    const bool bagsOpenedBefore = shotHits_.giftBagOpened;
    // The members in board order (row by row, left to right), as a scan of the board would meet them.
    std::sort(groupCells_.begin(), groupCells_.end(), [](const GridCell& a, const GridCell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    groupCells_.erase(std::unique(groupCells_.begin(), groupCells_.end()), groupCells_.end());
    if (groupCounter_ >= 3) {
        bool charged = false;
        for (const GridCell& cell : groupCells_) {
            const int r = cell.row;
            const int c = cell.column;
            Bubble* bubble = grid_[r][c];
            if (!bubble || !bubble->getIsSame()) continue;
            const float d = cellDistance(r, c, row, column) * kPopStep;
            raiseLargestDelay(d);
            const BubbleType overlay = bubble->getOverlayType();
            if (overlay == kOverlayRescueTarget) {
                rescue_->freeTarget(r, c, d);
                ++freedThisShot_;
            }
            if (isChainOverlay(overlay)) {
                popChainedBubbles(r, c, bubble->getFlag(), overlay, d);
                continue;
            } else if (overlay == kOverlayShotTargetMinusTwo || overlay == kOverlayShotTargetPlusTwo) {
                openGiftBag(row, column, r, c);
                collectShotTarget(r, c, d, overlay == kOverlayShotTargetPlusTwo);
                if (overlay == kOverlayShotTargetMinusTwo) continue;
                popBubble(bubble, d, false, false);
                grid_[r][c] = nullptr;
                continue;
            } else if (overlay == kOverlayMeterCharge) {
                collectChargeBubble(r, c, d);
                continue;
            }
            const LandingCellStep landing = (r == row && c == column)
                                                ? landingCellStep(r, c, bubble->getFlag())
                                                : LandingCellStep::kClears;
            if (landing == LandingCellStep::kWaits) continue;
            if (landing == LandingCellStep::kClears) {
                notifyMoveToColourMeter(bubble->getType(), bubble->getPosition());
                charged = charged || chargesMeter(bubble->getType());
                groupCleared_ = true;
                openGiftBag(row, column, r, c);
                scorePopped(r, c, d + kScoreLag);
                popKind13Group(row, column, r, c, groupKind);
            }
            popBubble(bubble, d, false, false);
            grid_[r][c] = nullptr;
            if (hasLeaves_) leaves_->clearLeafAt(r, c, r, c, false, 0, 0);
        }
        if (hasLeaves_) leaves_->clearLeavesAround(row, column);
        // A ghost that the shot took the place of stays, and scores.
        if (const Bubble* ghost = bubbleAt(row, column); ghost && isGhostOverlay(ghost)) {
            scorePopped(row, column, kScoreLag);
            playCellFlashAt(cellToPosition(row, column), 0);
        }
        // A clear that charged no meter releases none: a charge left over from a drop stays unfilled.
        if (charged) notifyFillColourMeter();
    } else {
        for (const GridCell& cell : groupCells_) {
            if (Bubble* bubble = grid_[cell.row][cell.column]) bubble->setIsSame(false);
        }
        // The first level tells a player whose shot matched nothing what a match is, twice at most.
        if (level_ == 0 && levelNoticeCount_ < 2 && hudListener_) {
            hudListener_->bubbleLayerNotifyShowLevelNotice();
            ++levelNoticeCount_;
        }
    }
    groupCells_.clear();
    if (groupCounter_ >= kBigClear) celebrateBigClear();
    if (shotHits_.giftBagOpened && !bagsOpenedBefore) {
        largestDelay_ += kGiftBagOpening;
        endTurn(largestDelay_);
    }
}

void BoardLayerImpl::popLandedShot(int row, int column) {
    Bubble* shot = bubbleAt(row, column);
    if (!shot) return;
    popBubble(shot, 0, false, false);
    grid_[row][column] = nullptr;
    shotConsumed_ = true;
}

// --- pops, scores and rescue -----------------------------------------------------------------------

void BoardLayerImpl::popBubble(Bubble* bubble, float delay, bool /*inFlight*/, bool hard) {
    if (!bubble) return;
    const BubbleType kind = bubble->getType();
    const bool tough =
        kind == 11 || kind == 12 || isVariantColourBubble(bubble) || isLockOverlay(bubble->getOverlayType());
    if (tough && !hard) return;
    delay = std::max(delay, 0.0f);
    poppedThisShot_ = true;
    // A plain colour counts toward the daily quest as it pops.
    if (!tough && countPopForQuest(kind)) effects_->countQuestPop();
    onBubblePopEffects(bubble, delay);
    const int coins = streakLevel_;
    streakCoinsCount += coins;
    // Also takes the bubble out of a ripple that still moves it.
    bubble->stopAllActions();
    // The coins are credited when the bubble actually pops, so one shot costs the store one write
    // per popped bubble at most, spread over the pops.
    bubble->runAction(eng::CallLater::create(delay, [coins](eng::Node* n) {
        ItemCoins::addCoins(coins);
        n->setVisible(false);
        n->removeFromParentAndCleanup(true);
    }));
}

eng::Label* BoardLayerImpl::nextScoreLabel() {
    if (labelPool_.empty()) return nullptr;
    eng::Label* label = labelPool_[static_cast<size_t>(scoreLabelIndex_)];
    scoreLabelIndex_ = (scoreLabelIndex_ + 1) % kScoreLabelCount;
    if (scoreLabelIndex_ >= static_cast<int>(labelPool_.size())) scoreLabelIndex_ = 0;
    // A label reused before it has shown still owes its points: pay them now rather than lose them.
    if (label->getNumberOfRunningActions() > 0 && !label->isVisible()) onScoreLabelShown(label);
    if (label->getNumberOfRunningActions() > 0) label->stopAllActions();
    return label;
}

void BoardLayerImpl::scorePopped(int row, int column, float delay, bool atPoint, eng::Vec2 point, bool high,
                                 bool dropped) {
    const Bubble* bubble = bubbleAt(row, column);
    if (!bubble) return;
    const BubbleType kind = bubble->getType();
    const BubbleType overlay = bubble->getOverlayType();
    int points = 0;
    float scale = 2;
    if (overlay == kOverlayRescueTarget) {
        points = 510;
    } else if ((kind >= 10 && kind <= 13) || kind == 85 || kind == 86 || isCoveredBubble(bubble) ||
               isVariantColourBubble(bubble) || isUnmatchableBubble(bubble) || overlay == 15 ||
               overlay == 16 || (overlay >= 66 && overlay <= 69) || overlay == 87 || overlay == 88 ||
               overlay == 134 || (atPoint && kind >= 6 && kind <= 10)) {
        points = 50;
        scale = 3;
    } else if (isCounterBubble(bubble)) {
        points = 250;
    } else {
        points = high ? 50 : (dropped ? 30 : 20);
        shotPoints_ += points;
    }
    eng::Vec2 at = cellToPosition(row, column);
    delay = std::max(delay, 0.0f);
    if (atPoint) {
        const float perPixel = kind == 11 ? 0.001f : 0.003f;
        delay += perPixel * at.distance(point);
        at = point;
        bonusPoints_ += 2 * points;
        if (dropped) dropScorePool_ += 2 * points;
    }
    eng::Label* label = nextScoreLabel();
    if (!label) {
        // Without the label ring (a board torn down early) the points still count.
        if (hudListener_) hudListener_->bubbleLayerNotifyUpdateScore(points, levelWon_);
        return;
    }
    styleScoreLabel(label);
    label->setTag(points);
    label->setPosition(at);
    label->setScale(scale * kScoreLabelScale);
    label->setOpacity(255);
    label->setVisible(false);
    label->setLocalZOrder(kLabelZ);
    label->runAction(
        ScoreRise::create(delay, kScoreLabelScale, [this](eng::Node* n) { onScoreLabelShown(n); }));
}

void BoardLayerImpl::onShotTargetArrived(bool addsShots) {
    if (targetsFlying_ > 0) --targetsFlying_;
    // After the win the bonus owns the shots; a late target changes nothing.
    if (levelWon_) return;
    remainingBubbleCount_ = std::max(0, remainingBubbleCount_ + (addsShots ? 2 : -2));
    showQueueForShots();
    notifyShotsLeft();
    if (remainingBubbleCount_ == 0 && !levelDecided_) {
        levelDecided_ = true;
        setMascotHappy(false);
        runAction(eng::Sequence::create(eng::DelayTime::create(1.0),
                                        eng::CallFunc::create([this] { showOutOfMoves(); })));
    }
}

}  // namespace qb
