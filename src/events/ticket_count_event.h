#pragma once

#include <algorithm>

#include "core/user_store.h"
#include "events/timed_event.h"

namespace qb {

// A timed event whose tickets are one stored int under Event::kTicketKey (Event::kDefaultTickets until
// first written); the count never goes below 0, and a negative stored value reads as 0.
template <typename Event>
class TicketCountEvent : public TimedEvent<Event> {
  public:
    static int getTickets() { return std::max(0, getStoredInt(Event::kTicketKey, Event::kDefaultTickets)); }
    static void addTickets(int n) { setStoredInt(Event::kTicketKey, std::max(0, getTickets() + n)); }
};

}  // namespace qb
