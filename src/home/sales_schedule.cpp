/*
 * Decides when a sale offer starts, which type it has and how long it lasts, keeping all of its
 * state in the user store. checkStart() asks isDue() and, if an offer may start, calls reset() to
 * choose the type and write the new end time. The other methods derive their answers from those
 * stored values, so a running offer survives a restart of the game.
 */
#include "home/sales_schedule.h"

#include <algorithm>
#include <string>

#include "core/current_level.h"
#include "core/game_clock.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr const char* kKeyEnd = "sales_endtime";
constexpr const char* kKeyType = "sales_type";
constexpr const char* kKeyShown = "sales_canshow";
constexpr const char* kKeyStarts = "sales_show_times";
constexpr int kDay = 86400;

int endTime() { return getStoredTime(kKeyEnd); }
}  // namespace

int SalesSchedule::getTimeLeft() {
    const int end = endTime(), now = getGameSeconds();
    if (now >= end) return -1;
    // An end more than 1800 seconds ahead cannot come from the current clock, for instance after
    // the clock went back, and counts as no offer. With an end of 10000, second 9000 gives 1000
    // and second 8000 gives -1.
    return end - now <= kSeconds ? end - now : -1;
}

int SalesSchedule::getType() { return std::clamp(getStoredInt(kKeyType, 0), 0, kTypes - 1); }

bool SalesSchedule::isDue(int level, int end, int now) {
    if (level < kMinLevel) return false;
    const bool running = now < end && end - now <= kSeconds;
    // Blocks a start while an offer runs and for a day after its end. With an end of 100000,
    // seconds 99000 and 186399 are refused and 186400 is accepted; second 90000 is accepted too,
    // as that end lies too far ahead to be a running offer.
    if (end != 0 && now - end <= kDay - 1 && (now >= end || running)) return false;
    return true;
}

bool SalesSchedule::checkStart() {
    if (!isDue(currentLevel(), endTime(), getGameSeconds())) return false;
    reset();
    return true;
}

int SalesSchedule::nextType() {
    int best = 0;
    for (int t = 1; t < kTypes; ++t) {
        // The strict comparison keeps the lower type on a tie: counts 2, 1, 1, 3, 1 give type 1.
        if (getShowTimes(t) < getShowTimes(best)) best = t;
    }
    return best;
}

void SalesSchedule::reset() {
    const int type = nextType();
    // Lets the new offer open by itself once, even though the previous one was already shown.
    setStoredInt(kKeyShown, 0);
    setStoredInt(kKeyType, type);
    // Counted at the start, not when the popup opens, so an offer the player never looks at still
    // moves the rotation on.
    addShowTime(type);
    eng::KeyValueStore::getInstance()->setDoubleForKey(kKeyEnd, getGameSeconds() + kSeconds);
}

bool SalesSchedule::canAutoShow() { return getTimeLeft() >= 1 && getStoredInt(kKeyShown, 0) == 0; }

void SalesSchedule::show() {
    // Marked before opening, so canAutoShow() is false from here on. A tap on the icon calls
    // open() directly and leaves the mark alone.
    setStoredInt(kKeyShown, 1);
    open();
}

void SalesSchedule::open() { SceneHome::showLayer(kFirstLayer + getType()); }

int SalesSchedule::getShowTimes(int type) { return getStoredInt(kKeyStarts + std::to_string(type), 0); }

void SalesSchedule::addShowTime(int type) {
    setStoredInt(kKeyStarts + std::to_string(type), getShowTimes(type) + 1);
}

}  // namespace qb
