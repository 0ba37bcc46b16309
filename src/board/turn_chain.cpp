// The end of a turn: one timed chain on the chain node (hanging check, guide, notices, scroll, the
// level-end decision, queue refresh), the scroll itself, win and loss, and extra shots.
#include <cstdlib>

#include "board/board_hud_listener.h"
#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/level_config.h"
#include "core/common_helpers.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"

namespace qb {

namespace {
constexpr const char* kKeyConsecutiveVictories = "ConsecutiveVictories";
constexpr float kChainStep = 0.1f;
constexpr float kStillBoardStep = 0.5f;
// After the gears' moves the board rests this long before it scrolls.
constexpr float kGearSettle = 0.8f;
}  // namespace

// The parts are asked before the guard goes up, so a part that holds the turn leaves it down and
// the later call that resumes the turn gets through. Once it is up, further calls return at once
// and cannot restart the chain.
void BoardLayerImpl::endTurn(float delay) {
    if (endTurnGuard_) return;
    // A part that holds the turn (elves on their way) resumes it when it is done.
    for (BoardPart* part : partList_)
        if (part->holdsTurn(delay)) return;
    endTurnGuard_ = true;
    turnRunning_ = true;
    // One chain at a time: whatever still waits on this node is dropped before the new one starts.
    turnChainNode_->stopAllActions();
    if (hasGears()) {
        endTurnWithGears(delay);
        return;
    }
    // With a delay of 0.3 the hanging check is requested at 0.4 s, the scroll and the decision
    // follow at 0.5 s and closeTurn at 0.6 s. A negative delay counts as 0.
    turnChainNode_->runAction(eng::Sequence::create(
        eng::DelayTime::create(std::max(delay, 0.0f)), eng::DelayTime::create(kChainStep),
        eng::CallFunc::create([this] { requestHangingCheck(); }), eng::DelayTime::create(kChainStep),
        eng::CallFunc::create([this] {
            notifyShowGuideOnce();
            showOneTargetLeftNotice();
            // The order matters: the parts are given the scroll's settling time, and checkLevelEnd
            // builds its own waits on largestDelay_, so the scroll and the parts must have raised
            // it first.
            const float settled = scrollBoard();
            raiseLargestDelay(runPartsTurnEnd(settled));
            checkLevelEnd();
            refreshQueueAfterTurn();
        }),
        eng::DelayTime::create(kChainStep), eng::CallFunc::create([this] { closeTurn(); })));
}

void BoardLayerImpl::endTurnWithGears(float delay) {
    turnChainNode_->runAction(eng::Sequence::create(
        eng::DelayTime::create(std::max(delay, 0.0f)), eng::DelayTime::create(kChainStep),
        eng::CallFunc::create([this] { requestHangingCheck(); }), eng::DelayTime::create(kChainStep),
        eng::CallFunc::create([this] {
            notifyShowGuideOnce();
            showOneTargetLeftNotice();
            // The gears turn with the other specials; the scroll and the level's end wait for their
            // moves, and for the free gears' blast before them.
            const float partsWait = runPartsTurnEnd(gearTurnWait());
            // Asked again because the parts have just run, and the rows and the gears' moveDelay
            // it reads may have changed.
            const float wait = gearTurnWait();
            // Queued on the same node from inside the running chain, so stopAllActions there ends
            // this part too. With partsWait 2.0 and wait 1.2, the scroll finds 0.8 s in
            // largestDelay_.
            turnChainNode_->runAction(eng::Sequence::create(
                eng::DelayTime::create(wait), eng::CallFunc::create([this, rest = partsWait - wait] {
                    // What the specials still play runs on from here.
                    largestDelay_ = std::max(rest, 0.0f);
                    scrollBoard();
                    checkLevelEnd();
                    refreshQueueAfterTurn();
                }),
                eng::DelayTime::create(kChainStep), eng::CallFunc::create([this] { closeTurn(); })));
        })));
}

// The parts play side by side, so the longest wait counts, not the sum: 0.3 and 0.8 give 0.8.
float BoardLayerImpl::runPartsTurnEnd(float settled) {
    float wait = 0;
    for (BoardPart* part : partList_) wait = std::max(wait, part->onTurnEnd(settled));
    return wait;
}

float BoardLayerImpl::scrollTime(int diff) const {
    if (diff == 0) return 0;
    // Without leaves, three rows more take 0.36 s and three rows fewer 0.3 s; leaves slow both
    // directions.
    const float perRow = diff > 0 ? (hasLeaves() ? 0.16f : 0.12f) : (hasLeaves() ? 0.14f : 0.1f);
    return perRow * static_cast<float>(std::abs(diff));
}

// Works out the coming scroll without storing a count, so scrollBoard still finds the old one and
// makes the move.
float BoardLayerImpl::gearMoveTime() const {
    const int before = previousRowCount_ == 0 ? rowsInUse_ : previousRowCount_;
    return scrollTime(rowsInUseNow() - before);
}

float BoardLayerImpl::gearTurnWait() const {
    const float wonPause = levelWon_ ? 0.2f : 0.0f;
    return wonPause + gearMoveTime() + gears().moveDelay + kGearSettle;
}

float BoardLayerImpl::scrollBoard() {
    // Zero means no count was stored yet. Without this, a first turn on a board of 9 rows would
    // look like growth by 9 and scroll that far.
    if (previousRowCount_ == 0) previousRowCount_ = rowsInUse_;
    recountRows();
    boardHeight();
    const int diff = rowsInUse_ - previousRowCount_;
    previousRowCount_ = rowsInUse_;
    // Without a scroll the overlay node takes its short step half a second from now.
    if (diff == 0) return kStillBoardStep;
    const float u = scrollTime(diff);
    const eng::Vec2 by(0, kRowHeight * static_cast<float>(diff));
    auto move = [&](eng::Node* node) {
        // Empty cells come through here too, as null.
        if (!node) return;
        node->runAction(
            eng::Sequence::create(eng::DelayTime::create(largestDelay_), eng::MoveBy::create(u, by)));
    };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            move(grid_[r][c]);
        }
    }
    rescue_->forEachRowNode(move);
    move(ceilingBar_);
    gears().forEachGearNode(move);
    disableBoardTouch();
    // Added only after the moves are queued, since each takes largestDelay_ as its starting wait;
    // adding u earlier would put the scroll off by its own length.
    largestDelay_ += u;
    return largestDelay_;
}

// Zero here wins the level, so a kind left out of the count may remain on the board at a win. A
// new kind that the player cannot clear has to join the skipped ones, or its levels never reach
// zero.
int BoardLayerImpl::countBubblesToClear() const {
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

// The win is tested before the shots left, so a last shot that clears the board wins. After that
// the level goes on, waits for a flying shot, or is lost.
void BoardLayerImpl::checkLevelEnd() {
    stopFlight();
    turnRunning_ = false;
    if (levelWon_) return;
    // A level without rescue targets is won by clearing alone.
    const bool rescued = rescue_->allRescued();
    if (countBubblesToClear() == 0 || rescued) {
        winLevel();
        return;
    }
    // A shot left or a target still flying keeps the level going, unless outOfMovesFlag_ is set.
    // levelDecided_ also ends here, which keeps loseLevel from running a second time.
    if (levelDecided_ || (!outOfMovesFlag_ && (targetsFlying_ > 0 || remainingBubbleCount_ > 0))) {
        // An older pending switch-on could have a shorter wait and open touch while the board
        // still moves, so it is replaced.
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

void BoardLayerImpl::refreshQueueAfterTurn() { refreshQueuedColours(); }

void BoardLayerImpl::winLevel() {
    playSoundEffect("yk_can_northern");
    setStoredInt(kKeyConsecutiveVictories, getStoredInt(kKeyConsecutiveVictories, 0) + 1);
    if (outOfMovesFlag_) stopKeptParticles();
    levelWon_ = true;
    levelOver_ = true;
    // Kept apart because takeBonusShot counts remainingBubbleCount_ down afterwards.
    wonShotsLeft_ = remainingBubbleCount_;
    disableBoardTouch();
    if (currentBubble_) currentBubble_->setVisible(false);
    setMascotHappy(true);
    playWinLight();
    for (BoardPart* part : partList_) part->onLevelEnd(true);
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0), eng::CallFunc::create([this] {
                                        // Everything still on the board falls now, this turn's check
                                        // notwithstanding.
                                        dropDone_ = false;
                                        requestHangingCheck();
                                    }),
                                    eng::DelayTime::create(0.5),
                                    eng::CallFunc::create([this] { runShotBonus(); })));
}

// Hides the waiting bubbles and reports the loss half a second after the board's last animation;
// resumeAfterExtraShots takes these steps back when the player gets more shots.
void BoardLayerImpl::loseLevel() {
    if (currentBubble_) currentBubble_->setVisible(false);
    if (nextBubble_) nextBubble_->setVisible(false);
    if (thirdBubble_) thirdBubble_->setVisible(false);
    levelDecided_ = true;
    disableBoardTouch();
    setMascotHappy(false);
    for (BoardPart* part : partList_) part->onLevelEnd(false);
    runAction(eng::Sequence::create(eng::DelayTime::create(largestDelay_ + 0.5),
                                    eng::CallFunc::create([this] { showOutOfMoves(); })));
}

void BoardLayerImpl::showOutOfMoves() {
    // The call comes from a delayed action, and the level may have been won in the meantime.
    if (levelWon_) return;
    // Out of moves with shots still in hand is announced by notification; the plain case of no
    // shots left goes to the listener below.
    if (hudListener_ && outOfMovesFlag_ && remainingBubbleCount_ > 0) {
        eng::NotificationCenter::getInstance()->postNotification("show_lose");
        return;
    }
    if (hudListener_) hudListener_->bubbleLayerNotifyShowGameOver(GameOverType::kOutOfShots);
}

void BoardLayerImpl::resumeAfterExtraShots(int mode) {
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

void BoardLayerImpl::showLastMovesNotice() {
    if (!hudListener_) return;
    auto report = [this] {
        // Checked again because on gear levels this runs half a second later, when the listener
        // may be gone.
        if (hudListener_) hudListener_->bubbleLayerNotifyShowLastMoves();
    };
    // Gears turn first at the end of the turn, so the notice waits for them.
    if (hasGears()) {
        runAction(eng::Sequence::create(eng::DelayTime::create(0.5), eng::CallFunc::create(report)));
    } else {
        report();
    }
}

void BoardLayerImpl::takeBonusShot() {
    playSoundEffect("yk_har_hotel");
    // Counted down before the notice, so that whoever is told reads the new number.
    --remainingBubbleCount_;
    notifyShotsLeft();
}

void BoardLayerImpl::stopKeptParticles() {
    for (auto& p : keptParticles_) {
        if (p) p->removeFromParentAndCleanup(true);
    }
    keptParticles_.clear();
}

void BoardLayerImpl::closeTurn() {
    // After a tool shot the current bubble grows back at the shooter. A won level is left out
    // because Show would bring back the bubble that winLevel hid.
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
