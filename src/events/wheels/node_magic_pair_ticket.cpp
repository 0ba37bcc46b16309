/*
 * Builds the flying picture from layout entry 963 and passes it, with the bubble's point and
 * count, to flyPicture().
 */
#include "events/wheels/node_magic_pair_ticket.h"

#include "eng/layout/layout_loader.h"
#include "formats/name_table.h"

namespace qb {

void NodeMagicPairTicket::flyTickets(eng::Vec2 worldPoint, int n) {
    flyPicture(worldPoint, n, eng::LayoutLoader::createNode(getNameTableEntry(kFlyingTicketEntry)));
}

}  // namespace qb
