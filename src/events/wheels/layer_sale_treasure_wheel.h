#pragma once

#include "events/timed_event.h"

namespace qb {

// The treasure wheel's offer: its one-day window. The wheel itself comes with its own screen.
class LayerSaleTreasureWheel : public TimedEvent<LayerSaleTreasureWheel> {
  public:
    static constexpr const char* kEndTimeKey = "treasure_wheel_endtime";
    static constexpr int kWindowSeconds = 86400;
    // A new run started by the calendar; the event keeps no state of its own yet.
    static void reset() {}
    // Whether the offer opens by itself on a home entry: never until the wheel exists.
    static bool canAutoShow() { return false; }
};

}  // namespace qb
