#pragma once

#include "events/event_ticket_counter.h"
#include "events/wheels/layer_mini_cup.h"

namespace qb {

// The in-level ticket counter of the mini cup event on the HUD (its label under name-table entry 965).
class NodeMiniCupTicket final : public EventTicketCounter<NodeMiniCupTicket, LayerMiniCup, 965> {
  protected:
    friend class eng::Factory;
    NodeMiniCupTicket() = default;
};

}  // namespace qb
