#pragma once

#include "events/event_window.h"

namespace qb {

// A timed event whose end time on the game clock is stored under Event::kEndTimeKey; it runs while
// that end lies within Event::kWindowSeconds (two days unless the event says otherwise). An event
// derives from it with itself as the argument.
template <typename Event>
class TimedEvent {
  public:
    static constexpr int kWindowSeconds = 172800;
    // Seconds until the end; -1 unless 0 < left <= the window.
    static int getTimeLeft() { return eventTimeLeft(Event::kEndTimeKey, Event::kWindowSeconds); }
};

}  // namespace qb
