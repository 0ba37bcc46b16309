/*
 * Passes an express ticket picture, with the bubble's point and the ticket count, to flyPicture().
 */
#include "events/wheels/node_treasure_express_ticket.h"

#include "events/wheels/treasure_express_art.h"

namespace qb {

void NodeTreasureExpressTicket::flyTickets(eng::Vec2 worldPoint, int n) {
    flyPicture(worldPoint, n, treasure_express_art::ticket());
}

}  // namespace qb
