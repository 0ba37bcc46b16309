// Covered bubbles: set-up asks for each cover here; a clear, blast or elf next to one breaks it.
#include "board/board_layer_impl.h"
#include "board/bubble.h"

namespace qb {

void BoardLayerImpl::createCover74Overlay(Bubble* bubble) {
    covers_->hasCovers = covers_->hasCovers || bubble;
    covers_->buildCover(bubble, true, bubble && bubble->getType() == 74);
}

void BoardLayerImpl::createCover78Overlay(Bubble* bubble) {
    covers_->hasCovers = covers_->hasCovers || bubble;
    covers_->buildCover(bubble, false, bubble && bubble->getType() == 78);
}

void BoardLayerImpl::markCoveredBubble(int row, int column) { covers_->mark(row, column); }

void BoardLayerImpl::hitCoveredBubble() { covers_->breakMarked(); }

}  // namespace qb
