// Covered bubbles. Set-up asks for each cover here; the cover's pieces and their breaking come with the
// obstacle bubbles. Until then a covered bubble shows its cover picture alone.
#include "board/board_layer_impl.h"

namespace qb {

void BoardLayerImpl::createCover74Overlay(Bubble* /*bubble*/) {}

void BoardLayerImpl::createCover78Overlay(Bubble* /*bubble*/) {}

}  // namespace qb
