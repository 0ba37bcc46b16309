#include "level/extra_shots.h"

#include "board/bubble_board_layer.h"

namespace qb {

// Stand-in until the board's own extra-shots step (with its fly-in and the resumed turn) exists:
// the shots are added at once and the HUD is told.
void grantExtraShots(int shots) {
    BubbleBoardLayer* board = BubbleBoardLayer::getInstance();
    if (!board || shots <= 0) return;
    board->setRemainingBubbleCount(board->getRemainingBubbleCount() + shots);
    board->notifyShotsLeft();
}

}  // namespace qb
