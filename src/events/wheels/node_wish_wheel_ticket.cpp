#include "events/wheels/node_wish_wheel_ticket.h"

#include "events/wheels/layer_wish_wheel.h"

namespace qb {

int NodeWishWheelTicket::count = 0;

NodeWishWheelTicket::NodeWishWheelTicket() : NodeEventTicket(count, &LayerWishWheel::getTimeLeft) {}

NodeWishWheelTicket* NodeWishWheelTicket::create() {
    auto* node = new NodeWishWheelTicket();
    node->autorelease();
    return node;
}

}  // namespace qb
