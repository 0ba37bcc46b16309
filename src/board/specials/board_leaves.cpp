// Leaves. The intro asks for the leaves' start states here; they come with the leaves.
#include "board/bubble_board_layer.h"

namespace qb {

void BubbleBoardLayer::initLeafStates() {}

}  // namespace qb
