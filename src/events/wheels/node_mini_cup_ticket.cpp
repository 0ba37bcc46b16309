/*
 * Keeps one ticket count for all nodes of the class and creates autoreleased nodes, which stay
 * only if something retains them.
 */
#include "events/wheels/node_mini_cup_ticket.h"

#include "events/wheels/layer_mini_cup.h"

namespace qb {

int NodeMiniCupTicket::count = 0;

NodeMiniCupTicket::NodeMiniCupTicket() : NodeEventTicket(count, &LayerMiniCup::getTimeLeft) {}

NodeMiniCupTicket* NodeMiniCupTicket::create() {
    auto* node = new NodeMiniCupTicket();
    node->autorelease();
    return node;
}

}  // namespace qb
