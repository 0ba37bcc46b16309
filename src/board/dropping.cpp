// The board's watcher, every 0.01 s. Dropping unconnected bubbles and what the watcher looks after
// come with the turn; until then it has nothing to watch.
#include "board/bubble_board_layer.h"

namespace qb {

void BubbleBoardLayer::watchBoard(float /*dt*/) {}

}  // namespace qb
