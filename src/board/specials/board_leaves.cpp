// Leaves. The intro asks for the leaves' start states here; they come with the leaves.
#include "board/board_layer_impl.h"
#include "board/bubble.h"

namespace qb {

void BoardLayerImpl::initLeafStates() {}

// A leaf next to the landing cell. Until leaves grow and shrink, it simply pops with its points.
void BoardLayerImpl::clearLeafAt(int row, int column) {
    Bubble* leaf = bubbleAt(row, column);
    if (!leaf) return;
    scorePopped(row, column, 0.4f);
    popBubble(leaf, 0, false, true);
    grid_[row][column] = nullptr;
}

}  // namespace qb
