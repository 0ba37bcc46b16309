#include "events/wheels/node_magic_pair_ticket.h"

#include "events/wheels/layer_magic_pair.h"

namespace qb {

int NodeMagicPairTicket::count = 0;

NodeMagicPairTicket::NodeMagicPairTicket() : NodeEventTicket(count, &LayerMagicPair::getTimeLeft) {}

NodeMagicPairTicket* NodeMagicPairTicket::create() {
    auto* node = new NodeMagicPairTicket();
    node->autorelease();
    return node;
}

}  // namespace qb
