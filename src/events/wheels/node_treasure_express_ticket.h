#pragma once

#include "events/event_ticket_counter.h"
#include "events/wheels/layer_sale_treasure_express.h"

namespace qb {

// The in-level ticket counter of the treasure express event on the HUD (its label under name-table entry
// 1680).
class NodeTreasureExpressTicket final
    : public EventTicketCounter<NodeTreasureExpressTicket, LayerSaleTreasureExpress, 1680> {
  protected:
    friend class eng::Factory;
    NodeTreasureExpressTicket() = default;
};

}  // namespace qb
