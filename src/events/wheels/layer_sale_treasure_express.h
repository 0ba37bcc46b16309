#pragma once

#include "events/timed_event.h"

namespace qb {

// The treasure express event: its window, and the express tickets kept in its trip record.
class LayerSaleTreasureExpress : public TimedEvent<LayerSaleTreasureExpress> {
  public:
    static constexpr const char* kEndTimeKey = "treasure_express_endtime";
    // A new run started by the calendar; the event keeps no state of its own yet.
    static void reset() {}
    // express tickets held: entry 0 of the "*"-joined trip record "treasure_express_config" (10 while the
    // record is empty).
    static int getTickets();
    // Adds n; the count never goes below 0.
    static void addTickets(int n);
};

}  // namespace qb
