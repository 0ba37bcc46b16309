// Covered bubbles. Set-up asks for each cover here; the cover's pieces and their breaking come with the
// obstacle bubbles. Until then a covered bubble shows its cover picture alone.
#include "board/bubble_board_layer.h"

namespace qb {

void BubbleBoardLayer::createCover74Overlay(Bubble* /*bubble*/) {}

void BubbleBoardLayer::createCover78Overlay(Bubble* /*bubble*/) {}

}  // namespace qb
