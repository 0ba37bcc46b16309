// Leaves: the board's side of the leaf part (the intro's start states, the leaf next to a landing and
// the leaf covers of blasted cells).
#include "board/board_layer_impl.h"
#include "board/bubble.h"

namespace qb {

void BoardLayerImpl::initLeafStates() { leaves_->initLeafStates(); }

// A leaf next to the landing cell pops at once with its points and the covers around it.
void BoardLayerImpl::clearLeafAt(int row, int column) {
    if (!bubbleAt(row, column)) return;
    scorePopped(row, column, 0.4f);
    leaves_->popLeafWithCovers(row, column, -0.5f);
}

}  // namespace qb
