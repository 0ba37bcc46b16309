#pragma once

#include "events/event_ticket_counter.h"
#include "events/wheels/layer_wish_wheel.h"

namespace qb {

// The in-level ticket counter of the wish wheel event on the HUD (its label under name-table entry 1680).
// A popped bubble's wish tickets fly to it as a wish ticket before the counter shows them.
class NodeWishWheelTicket final : public EventTicketCounter<NodeWishWheelTicket, LayerWishWheel, 1680> {
  public:
    // The layout of the ticket that flies to the counter.
    static constexpr int kFlyingTicketEntry = 1678;
    // Counted at once; the ticket and its trail fly from the bubble to the counter, which pops, and
    // its label shows the new count 1/3 s later.
    void flyTickets(eng::Vec2 worldPoint, int n);

  protected:
    friend class eng::Factory;
    NodeWishWheelTicket() = default;
};

}  // namespace qb
