#pragma once

#include "events/ticket_count_event.h"

namespace qb {

// The mini cup event: its window and its tickets (30 to start with).
class LayerMiniCup : public TicketCountEvent<LayerMiniCup> {
  public:
    static constexpr const char* kEndTimeKey = "monkey_run_endtime";
    static constexpr const char* kTicketKey = "monkey_run_ticket";
    static constexpr int kDefaultTickets = 30;
    // A new run started by the calendar; the event keeps no state of its own yet.
    static void reset() {}
    // The restart flag that reopens the event on the next home entry; only its screen sets it.
    static bool isRestart() { return false; }
    // Whether the event opens by itself on a home entry. Its own screen is not built yet, so it
    // never does.
    static bool canAutoShow() { return false; }
};

}  // namespace qb
