#pragma once

#include "events/ticket_count_event.h"

namespace qb {

// The magic pair event: its window and its tickets (30 to start with).
class LayerMagicPair : public TicketCountEvent<LayerMagicPair> {
  public:
    static constexpr const char* kEndTimeKey = "magicpair_run_endtime";
    static constexpr const char* kTicketKey = "magicpair_run_ticket";
    static constexpr int kDefaultTickets = 30;
    // A new run started by the calendar; the event keeps no state of its own yet.
    static void reset() {}
    // Whether the event opens by itself on a home entry. Its own screen is not built yet, so it
    // never does.
    static bool canAutoShow() { return false; }
};

}  // namespace qb
