#pragma once

#include "events/event_ticket_counter.h"
#include "events/wheels/layer_sale_treasure_express.h"

namespace qb {

// The in-level ticket counter of the treasure express on the HUD (its label under name-table entry
// 1680). Tickets of a popped bubble fly to it as an express ticket before the counter shows them.
class NodeTreasureExpressTicket final
    : public EventTicketCounter<NodeTreasureExpressTicket, LayerSaleTreasureExpress, 1680> {
  public:
    // Counted at once; the ticket and its trail fly from the bubble to the counter, which pops, and
    // its label shows the new count 1/3 s later.
    void flyTickets(eng::Vec2 worldPoint, int n);

  protected:
    friend class eng::Factory;
    NodeTreasureExpressTicket() = default;
};

}  // namespace qb
