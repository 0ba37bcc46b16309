// The board's reports to the screen that holds it. Without a listener every report is dropped.
#include "board/board_hud_listener.h"
#include "board/board_layer_impl.h"

namespace qb {

// Forwards board events at once to the screen through hudListener_, which init sets to null.
// Nothing is queued, so a listener set later hears nothing of earlier events. Arguments pass
// through unchanged except where a method limits an event to one showing, clamps the shot count or
// reads a score from a label. The touch check is the one call whose answer flows back to the
// board. The rescued count also needs makeParts to have run, since it is read from rescue_.
void BoardLayerImpl::notifyRescuedCount() {
    if (hudListener_) hudListener_->bubbleLayerNotifyUpdateRescuedCount(rescue_->rescuedCount());
}

void BoardLayerImpl::notifySwapBubble() {
    if (hudListener_) hudListener_->bubbleLayerNotifySwapBubble();
}

void BoardLayerImpl::notifyShowReadyGo() {
    if (hudListener_) hudListener_->bubbleLayerNotifyShowReadyGo();
}

void BoardLayerImpl::notifyToolInUse(bool inUse) {
    if (hudListener_) hudListener_->bubbleLayerSetToolInUse(inUse);
}

// A touch that arrives before the screen has handed over its listener is not the board's to use.
bool BoardLayerImpl::checkTouchAllowed() { return hudListener_ && hudListener_->bubbleLayerCheckTouch(); }

void BoardLayerImpl::notifyShowToolAnimation() {
    if (hudListener_) hudListener_->bubbleLayerNotifyShowToolAnimation();
}

void BoardLayerImpl::notifyShowGuideOnce() {
    if (!hudListener_ || guideShown_) return;
    // Set after the listener check, so a call without a listener does not use up the one showing.
    // initLevelState clears the flag again.
    guideShown_ = true;
    hudListener_->bubbleLayerNotifyShowGuide();
}

void BoardLayerImpl::notifyLevelWon() {
    if (hudListener_) hudListener_->bubbleLayerNotifyShowWinLayer();
}

void BoardLayerImpl::setMascotHappy(bool happy) {
    if (hudListener_) hudListener_->bubbleLayerSetMascotHappy(happy);
}

void BoardLayerImpl::notifyRotationState() {
    if (hudListener_) hudListener_->bubbleLayerNotifyUpdateRotationState();
}

void BoardLayerImpl::notifyShotsLeft() {
    if (!hudListener_) return;
    // The field itself is corrected, not just the reported number: a count of -1 is stored and
    // sent as 0.
    if (remainingBubbleCount_ < 0) remainingBubbleCount_ = 0;
    hudListener_->bubbleLayerNotifyUpdateRemainingBubble(remainingBubbleCount_, levelWon_);
}

void BoardLayerImpl::onScoreLabelShown(eng::Node* label) {
    // The score travels as the label's tag, so the label must carry it there: tag 250 reports 250.
    if (hudListener_ && label) hudListener_->bubbleLayerNotifyUpdateScore(label->getTag(), levelWon_);
}

void BoardLayerImpl::notifyTargetFly(eng::Vec2 from, eng::Vec2 to, float duration) {
    if (hudListener_) hudListener_->bubbleLayerNotifyShowTargetFly(from, to, duration);
}

void BoardLayerImpl::notifyMoveToColourMeter(BubbleType colour, eng::Vec2 from) {
    if (hudListener_) hudListener_->bubbleLayerNotifyMoveToColourMeter(colour, from);
}

void BoardLayerImpl::notifyFillColourMeter() {
    if (hudListener_) hudListener_->bubbleLayerNotifyFillColourMeter();
}

void BoardLayerImpl::notifyShowMascotAnimation() {
    if (hudListener_) hudListener_->bubbleLayerNotifyShowMascotAnimation();
}

}  // namespace qb
