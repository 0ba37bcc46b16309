#pragma once

#include "events/event_ticket_counter.h"
#include "events/wheels/layer_wish_wheel.h"

namespace qb {

// The in-level ticket counter of the wish wheel event on the HUD (its label under name-table entry 1680).
class NodeWishWheelTicket final : public EventTicketCounter<NodeWishWheelTicket, LayerWishWheel, 1680> {
  protected:
    friend class eng::Factory;
    NodeWishWheelTicket() = default;
};

}  // namespace qb
