#pragma once

#include <array>
#include <string>
#include <vector>

namespace qb {

// The timed events of the calendar.
enum EActivitiesType : int {
    kActivityTournament = 0,
    kActivityMagicPair = 1,
    kActivityShellTower = 2,
    kActivityMonopoly = 3,
    kActivityJackpot = 4,
    kActivityDreamDash = 5,
    kActivityTreasureWheel = 6,
    kActivityWishWheel = 7,
    kActivityTreasureExpress = 8,
    kActivityMiniCup = 9,
};

// Decides when the timed events start: one pass in every home scene's init, before its icons exist.
// It starts events and never ends them; each event is found in the event registry by its calendar
// type, and a type nobody registered is skipped.
//
// Store: string "activities_valid", the start count of every type as ten "*"-joined numbers; the
// events' end-time keys (doubles on the game clock).
class ActivitiesCalendar {
  public:
    static constexpr int kTypeCount = 10;
    static constexpr int kMaxRunning = 4;
    // The types whose counts set the rotation's floor: 0 to 6.
    static constexpr int kRotationTypes = 7;
    // A type may be at most this many starts ahead of the least started.
    static constexpr int kRotationLead = 2;
    static constexpr const char* kStartCountsKey = "activities_valid";
    // The most starts a type can count: far past any real play, and small enough to add to.
    static constexpr int kMaxStartCount = 1000000;

    // The order in which the pass checks and starts the types.
    static constexpr std::array<int, kTypeCount> kOrder = {0, 6, 9, 1, 2, 3, 4, 5, 7, 8};

    // The start pass: actives emptied, max and min from the stored counts, checkRunning, tryStartAll.
    static void init();
    // Adds every type whose event reports time left, in the pass's order.
    static void checkRunning();
    static void tryStartAll();
    // The start test and start of a type other than 0 (below); writes its end time and counts it.
    static bool tryStart(int type, int minLevel, int duration, int cooldown);
    static bool canStartMore();
    static int getStartCount(int type);
    // Rewrites the counts with `type` raised by one: always ten fields.
    static void addStartCount(int type);
    static void addRunning(int type);

    // --- the rules, for callers and tests -------------------------------------------------------
    // The stored counts as ten numbers: missing or empty fields are 0, fields past the tenth ignored,
    // a count outside 0..kMaxStartCount is taken as its nearest bound.
    static std::array<int, kTypeCount> parseStartCounts(const std::string& text);
    static std::string formatStartCounts(const std::array<int, kTypeCount>& counts);
    // Whether a run that ends (or ended) at `end` lets a new one start at `now`: never ran (0), ended
    // at least a cooldown ago, or an end more than a cooldown ahead (the clock was set back).
    static bool cooldownAllows(int now, int end, int cooldown);

    // The types running in this home scene, no type twice.
    static std::vector<int> actives;
    // The largest count of all ten types, and the smallest of types 0 to 6 (never above max).
    static int max;
    static int min;
};

}  // namespace qb
