// The calendar's stored start counts ("activities_valid"): the start pass, the counts and a raise of
// every type read whatever the value holds, and what a raise writes back is ten fields in range.
#include <cstdlib>

#include "core/current_level.h"
#include "fuzz_input.h"
#include "home/activities_calendar.h"
#include "stored_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using qb::ActivitiesCalendar;
    eng::KeyValueStore* store = fuzz::store();
    store->setStringForKey(ActivitiesCalendar::kStartCountsKey, fuzz::text(data, size));
    qb::setCurrentLevel(1);  // no event starts: the pass only reads
    ActivitiesCalendar::init();
    if (ActivitiesCalendar::min > ActivitiesCalendar::max || ActivitiesCalendar::min < 0) std::abort();
    for (int type = -1; type <= ActivitiesCalendar::kTypeCount; ++type) {
        const int before = ActivitiesCalendar::getStartCount(type);
        if (before < 0 || before > ActivitiesCalendar::kMaxStartCount) std::abort();
        ActivitiesCalendar::addStartCount(type);
        if (type < 0 || type >= ActivitiesCalendar::kTypeCount) continue;
        const int after = ActivitiesCalendar::getStartCount(type);
        if (after != std::min(before + 1, ActivitiesCalendar::kMaxStartCount)) std::abort();
    }
    const std::string written = store->getStringForKey(ActivitiesCalendar::kStartCountsKey, "");
    if (ActivitiesCalendar::formatStartCounts(ActivitiesCalendar::parseStartCounts(written)) != written)
        std::abort();
    fuzz::endRun();
    return 0;
}
