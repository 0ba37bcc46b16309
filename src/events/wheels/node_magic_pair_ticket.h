#pragma once

#include "events/event_ticket_counter.h"
#include "events/wheels/layer_magic_pair.h"

namespace qb {

// The in-level ticket counter of the magic pair event on the HUD (its label under name-table entry 965).
// Tickets of a popped bubble fly to it as a ticket picture before the counter shows them.
class NodeMagicPairTicket final : public EventTicketCounter<NodeMagicPairTicket, LayerMagicPair, 965> {
  public:
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kRefreshAfter = 1.0f / 3.0f;
    // Counted at once; the picture flies from the bubble to the counter node, which pops, and the
    // label shows the new count 1/3 s later.
    void flyTickets(eng::Vec2 worldPoint, int n);

  protected:
    friend class eng::Factory;
    NodeMagicPairTicket() = default;
};

}  // namespace qb
