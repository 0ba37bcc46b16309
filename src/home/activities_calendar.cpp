/*
 * Starts the timed events in one pass, init(), which rebuilds the static list of running types and
 * the rotation's bounds from the store. Types already running are listed before new ones are
 * tried, so they take up places under the limit first. Start counts are written back as events
 * start, but max and min keep the values they had at the beginning of the pass.
 */
#include "home/activities_calendar.h"

#include <algorithm>
#include <cstdlib>

#include "core/common_helpers.h"
#include "core/current_level.h"
#include "core/game_clock.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "events/event_registry.h"

namespace qb {

std::vector<int> ActivitiesCalendar::actives;
int ActivitiesCalendar::max = 0;
int ActivitiesCalendar::min = 0;

namespace {
eng::KeyValueStore* store() { return eng::KeyValueStore::getInstance(); }

// Returns the repaired counts even when the text is damaged; the damage is only reported. The
// check also covers fields past the tenth, which the parser ignores.
std::array<int, ActivitiesCalendar::kTypeCount> storedCounts() {
    const std::string text = store()->getStringForKey(ActivitiesCalendar::kStartCountsKey, "");
    const std::array<int, ActivitiesCalendar::kTypeCount> counts = ActivitiesCalendar::parseStartCounts(text);
    bool damaged = !isStoredNumberList(text);
    for (const std::string& field : splitString(text, "*", true)) {
        const long v = std::strtol(field.c_str(), nullptr, 10);
        damaged = damaged || v < 0 || v > ActivitiesCalendar::kMaxStartCount;
    }
    if (damaged) reportDamagedValue(ActivitiesCalendar::kStartCountsKey);
    return counts;
}
}  // namespace

std::array<int, ActivitiesCalendar::kTypeCount> ActivitiesCalendar::parseStartCounts(
    const std::string& text) {
    // Starting from zeros covers a short text: "1*2" gives 1, 2 and eight zeros.
    std::array<int, kTypeCount> counts{};
    if (text.empty()) return counts;
    const std::vector<std::string> fields = splitString(text, "*", false);
    // A count outside 0..kMaxStartCount is damage: the rotation's sums must not overflow.
    for (size_t i = 0; i < fields.size() && i < counts.size(); ++i)
        counts[i] = static_cast<int>(
            std::clamp<long>(std::strtol(fields[i].c_str(), nullptr, 10), 0, kMaxStartCount));
    return counts;
}

std::string ActivitiesCalendar::formatStartCounts(const std::array<int, kTypeCount>& counts) {
    std::string text;
    for (size_t i = 0; i < counts.size(); ++i) text += (i ? "*" : "") + std::to_string(counts[i]);
    return text;
}

// With a cooldown of 100 and an end at 1000, a start is allowed at 1100, refused at 1050 and at
// 950, and allowed again at 850, where the end is 150 ahead. A running event is therefore held
// back only while its time left is at most the cooldown.
bool ActivitiesCalendar::cooldownAllows(int now, int end, int cooldown) {
    if (end == 0 || now - end >= cooldown) return true;
    if (now >= end) return false;  // the last run ended less than a cooldown ago
    return end - now > cooldown;   // still running, unless its end lies past any real run
}

void ActivitiesCalendar::init() {
    actives.clear();
    // A short stored value counts its missing types as 0 here too, as getStartCount does, so the
    // rotation's floor is the same for both.
    const std::array<int, kTypeCount> counts = storedCounts();
    max = std::max(0, *std::max_element(counts.begin(), counts.end()));
    min = max;
    for (int i = 0; i < kRotationTypes; ++i) min = std::min(min, counts[i]);
    checkRunning();
    tryStartAll();
}

void ActivitiesCalendar::checkRunning() {
    for (int type : kOrder) {
        const EventDescriptor* event = EventRegistry::findByCalendarType(type);
        if (event && event->getTimeLeft && event->getTimeLeft() > 0) addRunning(type);
    }
}

// kOrder is also the precedence: when few places are free, the earlier types get them.
void ActivitiesCalendar::tryStartAll() {
    for (int type : kOrder) {
        const EventDescriptor* event = EventRegistry::findByCalendarType(type);
        if (!event) continue;
        bool started = false;
        if (event->checkStart) {
            // The tournament's own test, which looks at neither the rotation nor the limit.
            started = event->checkStart();
            // tryStart counts its own starts, so only this branch has to count here.
            if (started) addStartCount(type);
        } else {
            started = tryStart(type, event->minLevel, event->duration, event->cooldown);
        }
        if (!started) continue;
        // Listed at once, so that canStartMore sees this start when the next type is tried.
        addRunning(type);
        if (event->reset) event->reset();
    }
}

bool ActivitiesCalendar::tryStart(int type, int minLevel, int duration, int cooldown) {
    const EventDescriptor* event = EventRegistry::findByCalendarType(type);
    if (!event || !event->endTimeKey) return false;
    // With min at 2, a type started 4 times may start again, while one started 5 times waits for
    // the others.
    if (getStartCount(type) - min > kRotationLead) return false;
    if (!canStartMore() || currentLevel() < minLevel) return false;
    const int now = getGameSeconds();
    const int end = getStoredTime(event->endTimeKey);
    if (!cooldownAllows(now, end, cooldown)) return false;
    addStartCount(type);
    store()->setDoubleForKey(event->endTimeKey, static_cast<double>(now + duration));
    return true;
}

// Types found running, and those started by their own checkStart, are added without this test, so
// the list can grow past the limit.
bool ActivitiesCalendar::canStartMore() { return static_cast<int>(actives.size()) < kMaxRunning; }

int ActivitiesCalendar::getStartCount(int type) {
    if (type < 0 || type >= kTypeCount) return 0;
    return storedCounts()[type];
}

void ActivitiesCalendar::addStartCount(int type) {
    if (type < 0 || type >= kTypeCount) return;
    std::array<int, kTypeCount> counts = storedCounts();
    // A count at the cap stays there, so the stored value never leaves the range the parser
    // accepts.
    counts[type] = std::min(counts[type] + 1, kMaxStartCount);
    store()->setStringForKey(kStartCountsKey, formatStartCounts(counts));
}

void ActivitiesCalendar::addRunning(int type) {
    // A type listed twice would use up two places under the limit.
    if (std::find(actives.begin(), actives.end(), type) == actives.end()) actives.push_back(type);
}

}  // namespace qb
