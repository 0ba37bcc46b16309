// The end of a turn: one timed chain on the chain node (hanging check, guide, notices, scroll, the
// level-end decision, queue refresh), the scroll itself, win and loss, and extra shots.
#include <cstdlib>

#include "board/board_hud_listener.h"
#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "level/layer_game_ui.h"
#include "level/layer_only5_moves.h"
#include "level/layer_out_of_moves.h"
#include "level/won_shots_record.h"

namespace qb {

namespace {
constexpr const char* kKeyConsecutiveVictories = "ConsecutiveVictories";
constexpr float kChainStep = 0.1f;
}  // namespace

void BubbleBoardLayer::endTurn(float delay) {
    if (endTurnGuard_) return;
    if (holdTurnForElves(delay)) return;  // h17: the elves fly first; finishElvesTurn comes back here
    endTurnGuard_ = true;
    turnRunning_ = true;
    turnChainNode_->stopAllActions();
    // Gear levels share this chain until gears turn; their moves add no wait yet.
    turnChainNode_->runAction(eng::Sequence::create(
        eng::DelayTime::create(std::max(delay, 0.0f)), eng::DelayTime::create(kChainStep),
        eng::CallFunc::create([this] { requestHangingCheck(); }), eng::DelayTime::create(kChainStep),
        eng::CallFunc::create([this] {
            notifyShowGuideOnce();
            showOneTargetLeftNotice();
            scrollBoard();
            checkLevelEnd();
            refreshQueueAfterTurn();
        }),
        eng::DelayTime::create(kChainStep), eng::CallFunc::create([this] { closeTurn(); })));
}

void BubbleBoardLayer::scrollBoard() {
    if (previousRowCount_ == 0) previousRowCount_ = rowsInUse_;
    recountRows();
    boardHeight();
    const int diff = rowsInUse_ - previousRowCount_;
    previousRowCount_ = rowsInUse_;
    if (diff == 0) return;
    const float perRow = diff > 0 ? (hasLeaves() ? 0.16f : 0.12f) : (hasLeaves() ? 0.14f : 0.1f);
    const float u = perRow * static_cast<float>(std::abs(diff));
    const eng::Vec2 by(0, kRowHeight * static_cast<float>(diff));
    auto move = [&](eng::Node* node) {
        if (!node) return;
        node->runAction(
            eng::Sequence::create(eng::DelayTime::create(largestDelay_), eng::MoveBy::create(u, by)));
    };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            move(grid_[r][c]);
            move(rescueHolderGrid_[r][c]);
            move(rescueMarkerGrid_[r][c]);
        }
    }
    move(ceilingBar_);
    disableBoardTouch();
    largestDelay_ += u;
}

int BubbleBoardLayer::countBubblesToClear() const {
    int count = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const Bubble* b = grid_[r][c];
            if (!b) continue;
            const BubbleType k = b->getType();
            if (k == 11 || k == 12 || k == 14 || k == 65 || k == 85 || k == 86 || isCoveredBubble(b) ||
                isUnmatchableBubble(b) || isCounterBubble(b) || isGearKind(k)) {
                continue;
            }
            ++count;
        }
    }
    return count;
}

void BubbleBoardLayer::checkLevelEnd() {
    stopFlight();
    turnRunning_ = false;
    if (levelWon_) return;
    // A level without rescue targets is won by clearing alone.
    const bool rescued = rescueTargetCount_ > 0 && rescuedCount_ >= rescueTargetCount_;
    if (countBubblesToClear() == 0 || rescued) {
        winLevel();
        return;
    }
    if (levelDecided_ || (!outOfMovesFlag_ && (targetsFlying_ > 0 || remainingBubbleCount_ > 0))) {
        stopActionByTag(kTouchOnActionTag);
        eng::Action* on = eng::Sequence::create(eng::DelayTime::create(largestDelay_ + turnEndExtraDelay_),
                                                eng::CallFunc::create([this] { enableBoardTouch(); }));
        on->setTag(kTouchOnActionTag);
        runAction(on);
        return;
    }
    if (isShotFlying()) return;
    loseLevel();
}

void BubbleBoardLayer::refreshQueueAfterTurn() { refreshQueuedColours(); }

void BubbleBoardLayer::winLevel() {
    playSoundEffect("yk_can_northern");
    setStoredInt(kKeyConsecutiveVictories, getStoredInt(kKeyConsecutiveVictories, 0) + 1);
    if (outOfMovesFlag_) stopKeptParticles();
    levelWon_ = true;
    levelOver_ = true;
    wonShotsLeft_ = remainingBubbleCount_;
    WonShotsRecord::shotsLeft = wonShotsLeft_;
    disableBoardTouch();
    if (currentBubble_) currentBubble_->setVisible(false);
    setMascotHappy(true);
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0), eng::CallFunc::create([this] {
                                        // Everything still on the board falls now, this turn's check
                                        // notwithstanding.
                                        dropDone_ = false;
                                        requestHangingCheck();
                                    }),
                                    eng::DelayTime::create(0.5),
                                    eng::CallFunc::create([this] { runShotBonus(); })));
}

void BubbleBoardLayer::loseLevel() {
    if (currentBubble_) currentBubble_->setVisible(false);
    if (nextBubble_) nextBubble_->setVisible(false);
    if (thirdBubble_) thirdBubble_->setVisible(false);
    levelDecided_ = true;
    disableBoardTouch();
    setMascotHappy(false);
    runAction(eng::Sequence::create(eng::DelayTime::create(largestDelay_ + 0.5),
                                    eng::CallFunc::create([this] { showOutOfMoves(); })));
}

void BubbleBoardLayer::showOutOfMoves() {
    if (levelWon_) return;
    if (hudListener_ && outOfMovesFlag_ && remainingBubbleCount_ > 0) {
        eng::NotificationCenter::getInstance()->postNotification("show_lose");
        return;
    }
    // The offer lives on the HUD, so that is where a second one would be found.
    eng::Node* parent = hud_ ? static_cast<eng::Node*>(hud_) : static_cast<eng::Node*>(this);
    const std::string name = getNameTableEntry(LayerOutOfMoves::kNameEntry);
    if (parent->getChildByName(name)) return;
    if (LayerOutOfMoves* offer = LayerOutOfMoves::create()) parent->addChild(offer, 0, name);
}

void BubbleBoardLayer::addExtraBubbles(int n) {
    resumeAfterExtraShots(0);
    for (int i = 0; i < n; ++i) {
        // The fly-in of each shot ends with the shot counted.
        runAction(
            eng::Sequence::create(eng::DelayTime::create(1.0 + 0.2 * i + 0.2), eng::CallFunc::create([this] {
                                      ++remainingBubbleCount_;
                                      if (hud_) hud_->showMovesLeft(remainingBubbleCount_);
                                      notifyShotsLeft();
                                  })));
    }
}

void BubbleBoardLayer::resumeAfterExtraShots(int mode) {
    if (outOfMovesFlag_) {
        outOfMovesFlag_ = false;
        stopKeptParticles();
    }
    levelDecided_ = false;
    levelOver_ = false;
    extraShotsFlag_ = true;
    disableBoardTouch();
    turnChainNode_->runAction(
        eng::Sequence::create(eng::DelayTime::create(mode == -2 ? 0.5 : 2.0), eng::CallFunc::create([this] {
                                  if (currentBubble_) currentBubble_->setVisible(true);
                                  if (nextBubble_) nextBubble_->setVisible(true);
                              }),
                              eng::DelayTime::create(0.7), eng::CallFunc::create([this] {
                                  extraShotsFlag_ = false;
                                  enableBoardTouch();
                              })));
}

void BubbleBoardLayer::showLastMovesNotice() {
    if (!hudListener_ || getChildByName(LayerOnly5Moves::kName)) return;
    auto add = [this] {
        if (LayerOnly5Moves* notice = LayerOnly5Moves::create()) {
            addChild(notice, LayerOnly5Moves::kZOrder, LayerOnly5Moves::kName);
        }
    };
    if (hasGears()) {
        runAction(eng::Sequence::create(eng::DelayTime::create(0.5), eng::CallFunc::create(add)));
    } else {
        add();
    }
}

void BubbleBoardLayer::showOneTargetLeftNotice() {
    if (oneTargetLeftShown_ || rescueTargetCount_ <= 0 || rescueTargetCount_ - rescuedCount_ != 1) return;
    oneTargetLeftShown_ = true;
    showOneTargetLeftStandIn();
}

void BubbleBoardLayer::takeBonusShot() {
    playSoundEffect("yk_har_hotel");
    --remainingBubbleCount_;
    notifyShotsLeft();
}

void BubbleBoardLayer::stopKeptParticles() {
    for (auto& p : keptParticles_) {
        if (p) p->removeFromParentAndCleanup(true);
    }
    keptParticles_.clear();
}

void BubbleBoardLayer::closeTurn() {
    if (shotUsedTool_ && !levelWon_ && currentBubble_) {
        currentBubble_->setScale(0.1f);
        currentBubble_->setPosition(getShooterPosition());
        currentBubble_->runAction(
            eng::Sequence::create(eng::Show::create(), eng::ScaleTo::create(0.3, 1.0f)));
    }
    shotUsedTool_ = false;
    // The shot's turn is over: nothing of it is in play any more.
    shotInProgress_ = false;
}

}  // namespace qb
