#pragma once

#include "events/event_ticket_counter.h"
#include "events/wheels/layer_magic_pair.h"

namespace qb {

// The in-level ticket counter of the magic pair event on the HUD (its label under name-table entry 965).
class NodeMagicPairTicket final : public EventTicketCounter<NodeMagicPairTicket, LayerMagicPair, 965> {
  protected:
    friend class eng::Factory;
    NodeMagicPairTicket() = default;
};

}  // namespace qb
