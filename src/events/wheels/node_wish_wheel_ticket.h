#pragma once

#include "events/event_ticket_counter.h"
#include "events/wheels/layer_wish_wheel.h"

namespace qb {

// The in-level ticket counter of the wish wheel event on the HUD (its label under name-table entry 1680).
// A popped bubble's wish tickets fly to it as a wish star before the counter shows them.
class NodeWishWheelTicket final : public EventTicketCounter<NodeWishWheelTicket, LayerWishWheel, 1680> {
  public:
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kRefreshAfter = 1.0f / 3.0f;
    // Counted at once; the star flies on a curve to the counter node, which bounces, and the label
    // shows the new count 1/3 s after it lands.
    void flyTickets(eng::Vec2 worldPoint, int n);

  protected:
    friend class eng::Factory;
    NodeWishWheelTicket() = default;
};

}  // namespace qb
