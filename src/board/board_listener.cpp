// The board's reports to the screen that holds it. Without a listener every report is dropped.
#include "board/board_hud_listener.h"
#include "board/bubble_board_layer.h"

namespace qb {

void BubbleBoardLayer::notifyRescuedCount() {
    if (hudListener_) hudListener_->bubbleLayerNotifyUpdateRescuedCount(rescuedCount_);
}

void BubbleBoardLayer::notifySwapBubble() {
    if (hudListener_) hudListener_->bubbleLayerNotifySwapBubble();
}

void BubbleBoardLayer::notifyShowReadyGo() {
    if (hudListener_) hudListener_->bubbleLayerNotifyShowReadyGo();
}

void BubbleBoardLayer::notifyToolInUse(bool inUse) {
    if (hudListener_) hudListener_->bubbleLayerSetToolInUse(inUse);
}

void BubbleBoardLayer::notifyToolStateChanged() {
    if (hudListener_) hudListener_->bubbleLayerNotifyUpdateToolState();
}

// A touch that arrives before the screen has handed over its listener is not the board's to use.
bool BubbleBoardLayer::checkTouchAllowed() { return hudListener_ && hudListener_->bubbleLayerCheckTouch(); }

void BubbleBoardLayer::notifyColourMeter(BubbleType colour, bool full) {
    if (hudListener_) hudListener_->bubbleLayerNotifyUpdateColourMeter(colour, full);
}

void BubbleBoardLayer::notifyShowToolAnimation() {
    if (hudListener_) hudListener_->bubbleLayerNotifyShowToolAnimation();
}

void BubbleBoardLayer::notifyShowGuideOnce() {
    if (!hudListener_ || guideShown_) return;
    guideShown_ = true;
    hudListener_->bubbleLayerNotifyShowGuide();
}

void BubbleBoardLayer::notifyLevelWon() {
    if (hudListener_) hudListener_->bubbleLayerNotifyShowWinLayer();
}

void BubbleBoardLayer::setMascotHappy(bool happy) {
    if (hudListener_) hudListener_->bubbleLayerSetMascotHappy(happy);
}

void BubbleBoardLayer::notifyRotationState() {
    if (hudListener_) hudListener_->bubbleLayerNotifyUpdateRotationState();
}

void BubbleBoardLayer::notifyToolTripChanged() {
    if (hudListener_) hudListener_->bubbleLayerNotifyUpdateToolTrip();
}

void BubbleBoardLayer::notifyShotsLeft() {
    if (!hudListener_) return;
    if (remainingBubbleCount_ < 0) remainingBubbleCount_ = 0;
    hudListener_->bubbleLayerNotifyUpdateRemainingBubble(remainingBubbleCount_, levelWon_);
}

void BubbleBoardLayer::onScoreLabelShown(eng::Node* label) {
    if (hudListener_ && label) hudListener_->bubbleLayerNotifyUpdateScore(label->getTag(), levelWon_);
}

void BubbleBoardLayer::notifyTargetFly(eng::Vec2 from, eng::Vec2 to, float duration) {
    if (hudListener_) hudListener_->bubbleLayerNotifyShowTargetFly(from, to, duration);
}

void BubbleBoardLayer::notifyMoveToColourMeter(BubbleType colour, eng::Vec2 from) {
    if (hudListener_) hudListener_->bubbleLayerNotifyMoveToColourMeter(colour, from);
}

void BubbleBoardLayer::notifyShowMascotAnimation() {
    if (hudListener_) hudListener_->bubbleLayerNotifyShowMascotAnimation();
}

}  // namespace qb
