/*
 * Builds the merge ticket counter on the shared event counter, handing it the static count and the
 * event's time left, and loads a fresh ticket picture for each flight.
 */
#include "merge/node_merge_ticket.h"

#include "eng/layout/layout_loader.h"
#include "formats/name_table.h"
#include "merge/scene_merge.h"

namespace qb {

int NodeMergeTicket::count = 0;

NodeMergeTicket::NodeMergeTicket() : NodeEventTicket(count, &SceneMerge::getTimeLeft) {}

NodeMergeTicket* NodeMergeTicket::create() {
    auto* node = new NodeMergeTicket();
    node->autorelease();
    return node;
}

void NodeMergeTicket::flyTickets(eng::Vec2 worldPoint, int n) {
    flyPicture(worldPoint, n, eng::LayoutLoader::createNode(getNameTableEntry(kFlyingTicketEntry)));
}

}  // namespace qb
