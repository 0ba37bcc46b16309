// Touches on the board. For now only the gate: aiming, swapping and firing come with the shooter.
#include "board/bubble_board_layer.h"
#include "eng/runtime/event_dispatcher.h"

namespace qb {

namespace {
// Whether a touch may be used at all: the screen allows it, a shot is left, mascots remain to be
// freed and the intro is over.
bool gateOpen(BubbleBoardLayer& board) {
    if (!board.checkTouchAllowed()) return false;
    if (board.getRemainingBubbleCount() <= 0) return false;
    if (board.getNormalBubbleSubTolboCount() == board.getRescueTargetCount()) return false;
    return !board.isIntroRunning();
}
}  // namespace

bool BubbleBoardLayer::onTouchBegan(eng::Touch* /*touch*/, void* /*event*/) { return gateOpen(*this); }

void BubbleBoardLayer::onTouchMoved(eng::Touch* /*touch*/, void* /*event*/) { gateOpen(*this); }

void BubbleBoardLayer::onTouchEnded(eng::Touch* /*touch*/, void* /*event*/) { gateOpen(*this); }

void BubbleBoardLayer::enableBoardTouch() {
    if (touchListener_) touchListener_->setEnabled(true);
}

void BubbleBoardLayer::disableBoardTouch() {
    if (touchListener_) touchListener_->setEnabled(false);
}

bool BubbleBoardLayer::isBoardTouchEnabled() const { return touchListener_ && touchListener_->isEnabled(); }

}  // namespace qb
