/*
 * Passes a positive number of shots to the current board and ignores zero or less.
 */
#include "level/extra_shots.h"

#include "board/bubble_board_layer.h"

namespace qb {

void grantExtraShots(int shots) {
    if (BubbleBoardLayer* board = BubbleBoardLayer::getInstance(); board && shots > 0)
        board->addExtraBubbles(shots);
}

}  // namespace qb
