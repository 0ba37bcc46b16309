#pragma once

#include "events/event_ticket_counter.h"
#include "events/wheels/layer_magic_pair.h"

namespace qb {

// The in-level ticket counter of the magic pair event on the HUD (its label under name-table entry 965).
// Tickets of a popped bubble fly to it as a ticket picture before the counter shows them.
class NodeMagicPairTicket final : public EventTicketCounter<NodeMagicPairTicket, LayerMagicPair, 965> {
  public:
    // The layout of the ticket that flies to the counter.
    static constexpr int kFlyingTicketEntry = 963;
    // Counted at once; the ticket and its trail fly from the bubble to the counter, which pops, and
    // its label shows the new count 1/3 s later.
    void flyTickets(eng::Vec2 worldPoint, int n);

  protected:
    friend class eng::Factory;
    NodeMagicPairTicket() = default;
};

}  // namespace qb
