#pragma once

#include "events/ticket_count_event.h"

namespace qb {

// The mini cup event: its window and its tickets (30 to start with).
class LayerMiniCup : public TicketCountEvent<LayerMiniCup> {
  public:
    static constexpr const char* kEndTimeKey = "monkey_run_endtime";
    static constexpr const char* kTicketKey = "monkey_run_ticket";
    static constexpr int kDefaultTickets = 30;
};

}  // namespace qb
