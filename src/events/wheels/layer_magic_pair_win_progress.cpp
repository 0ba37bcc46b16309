/*
 * Sets up the magic pair's panel on the level-won screen by passing initPanel the event's ticket
 * functions, so the panel works on this event's own store.
 */
#include "events/wheels/layer_magic_pair_win_progress.h"

#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/node_magic_pair_ticket.h"

namespace qb {

LayerMagicPairWinProgress* LayerMagicPairWinProgress::create() {
    return eng::createAndInit<LayerMagicPairWinProgress>();
}

bool LayerMagicPairWinProgress::init() {
    return initPanel(Event{499, 0x3c096c, &LayerMagicPair::planTickets, &LayerMagicPair::hasEnoughTickets,
                           &LayerMagicPair::addTickets, NodeMagicPairTicket::count});
}

}  // namespace qb
