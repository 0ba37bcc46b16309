#pragma once

#include "events/ticket_count_event.h"

namespace qb {

// The wish wheel event: its window and its wish tickets (10 to start with).
class LayerWishWheel : public TicketCountEvent<LayerWishWheel> {
  public:
    static constexpr const char* kEndTimeKey = "wish_wheel_endtime";
    static constexpr const char* kTicketKey = "wwt";
    static constexpr int kDefaultTickets = 10;
    // A new run started by the calendar; the event keeps no state of its own yet.
    static void reset() {}
};

}  // namespace qb
