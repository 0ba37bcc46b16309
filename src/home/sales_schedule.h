#pragma once

namespace qb {

// The sale offers' schedule: from level 19 one of five bundles at a time for 30 minutes, at most one
// a day, the type chosen by a fair rotation of their start counts.
//
// Store: double "sales_endtime" (game second the current offer ends), int "sales_type" (0..4), int
// "sales_canshow" (1 once the entry chain opened the current offer), int "sales_show_times" + type
// (starts of that type).
class SalesSchedule {
  public:
    static constexpr int kTypes = 5;
    static constexpr int kSeconds = 1800;
    static constexpr int kMinLevel = 19;
    static constexpr int kFirstLayer = 7;  // sales type t opens ELayers 7 + t

    // Seconds left of the current offer, -1 when none runs.
    static int getTimeLeft();
    // The current offer's type, clamped to 0..4.
    static int getType();
    // Starts a new offer when one is due; whether it did.
    static bool checkStart();
    // Whether an offer may start at `now` after one that ended at `end` (0 none) for the level.
    static bool isDue(int level, int end, int now);
    static void reset();
    static bool canAutoShow();
    // The entry chain's opening: marks the offer shown and opens it.
    static void show();
    // Opens the current offer's popup over the home scene.
    static void open();
    static int getShowTimes(int type);
    static void addShowTime(int type);
    // The type with the fewest starts, the lowest on ties.
    static int nextType();
};

}  // namespace qb
