#include "events/wheels/node_treasure_express_ticket.h"

#include "events/wheels/layer_sale_treasure_express.h"

namespace qb {

int NodeTreasureExpressTicket::count = 0;

NodeTreasureExpressTicket::NodeTreasureExpressTicket()
    : NodeEventTicket(count, &LayerSaleTreasureExpress::getTimeLeft) {}

NodeTreasureExpressTicket* NodeTreasureExpressTicket::create() {
    auto* node = new NodeTreasureExpressTicket();
    node->autorelease();
    return node;
}

}  // namespace qb
