/*
 * Checks the pass that decides which of ten timed activities run, from the player's level, stored
 * start counts and stored end times. Most tests write that state into the key-value store, call
 * init, then read back the active list, counts and ends. The pass first lists what is still
 * running and then starts others until four are active. Cooldowns and the lead over the
 * least-started types hold some starts back.
 */
#include "home/activities_calendar.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/current_level.h"
#include "core/game_clock.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/director.h"
#include "events/event_registry.h"
#include "events/timed_events.h"
#include "harness.h"
#include "home/scene_home.h"

namespace {

using qb::ActivitiesCalendar;

eng::KeyValueStore* store() { return eng::KeyValueStore::getInstance(); }

// Type 0, the tournament, has a fixed key; the others get theirs from the event registry. The
// lookup result is used unchecked, so the type must be registered at the time of the call.
const char* endKey(int type) {
    if (type == 0) return "tournament_endtime";
    return qb::EventRegistry::findByCalendarType(type)->endTimeKey;
}

// An end time that was never stored reads as 0, which the tests take as "never started".
double endOf(int type) { return store()->getDoubleForKey(endKey(type), 0); }

TEST(ActivitiesCalendar, StartCountsReadAsTenFieldsAndSetTheRotationFloor) {
    struct Case {
        const char* stored;
        std::array<int, 10> counts;
        int min, max;
    };
    // The minimum covers types 0 to 6 only, while the maximum also takes in type 7: seven fives, a
    // 9 and two zeros give 5 and 9. An empty field between two separators reads as 0 and keeps its
    // place.
    const std::vector<Case> cases = {
        {"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
        {"3*1*0*2*0*4*1*0*0*0", {3, 1, 0, 2, 0, 4, 1, 0, 0, 0}, 0, 4},
        {"5*5*5*5*5*5*5*9*0*0", {5, 5, 5, 5, 5, 5, 5, 9, 0, 0}, 5, 9},
        // A short value counts its missing types as 0 for the floor too.
        {"1*2", {1, 2, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 2},
        {"4**4*4*4*4*4", {4, 0, 4, 4, 4, 4, 4, 0, 0, 0}, 0, 4},
        // Types 7 to 9 do not lower the floor; fields past the tenth are ignored.
        {"2*2*2*2*2*2*2*0*0*0*0*0", {2, 2, 2, 2, 2, 2, 2, 0, 0, 0}, 2, 2},
        // Damaged counts take their nearest bound, so the rotation's sums and the next raise cannot
        // overflow.
        {"-2147483648*2147483647*99999999999*3", {0, 1000000, 1000000, 3, 0, 0, 0, 0, 0, 0}, 0, 1000000},
    };
    for (const Case& c : cases) {
        qbtest::Harness harness;
        EXPECT_EQ(ActivitiesCalendar::parseStartCounts(c.stored), c.counts) << c.stored;
        store()->setStringForKey(ActivitiesCalendar::kStartCountsKey, c.stored);
        qb::setCurrentLevel(1);  // nothing can start, so the pass leaves the counts alone
        ActivitiesCalendar::init();
        EXPECT_EQ(ActivitiesCalendar::min, c.min) << c.stored;
        EXPECT_EQ(ActivitiesCalendar::max, c.max) << c.stored;
        for (int t = 0; t < 10; ++t) EXPECT_EQ(ActivitiesCalendar::getStartCount(t), c.counts[t]) << c.stored;
    }
}

TEST(ActivitiesCalendar, RaisingACountAlwaysWritesTenFields) {
    struct Case {
        const char* stored;
        int type;
        const char* written;
    };
    // The stored text is parsed, one count is raised and all ten are written back. So "1*2" with
    // type 5 raised is filled up with zeros, and an eleventh field is lost.
    const std::vector<Case> cases = {
        {"1*2", 5, "1*2*0*0*0*1*0*0*0*0"},
        {"", 0, "1*0*0*0*0*0*0*0*0*0"},
        {"1**3", 9, "1*0*3*0*0*0*0*0*0*1"},
        {"1*1*1*1*1*1*1*1*1*1*7", 2, "1*1*2*1*1*1*1*1*1*1"},
    };
    for (const Case& c : cases) {
        qbtest::Harness harness;
        store()->setStringForKey(ActivitiesCalendar::kStartCountsKey, c.stored);
        ActivitiesCalendar::addStartCount(c.type);
        EXPECT_EQ(store()->getStringForKey(ActivitiesCalendar::kStartCountsKey, ""), c.written) << c.stored;
    }
}

TEST(ActivitiesCalendar, CooldownAndClockBackRule) {
    struct Case {
        const char* what;
        int now, end, cooldown;
        bool allows;
    };
    // Five days in seconds. A start is allowed once that much time has passed since the end:
    // 1431999 - 1000000 is one second short. An end ahead of now blocks it up to the full
    // cooldown, and one second beyond that allows it.
    const int cd = 432000;
    const std::vector<Case> cases = {
        {"never ran", 5000000, 0, cd, true},
        {"ended less than a cooldown ago", 1431999, 1000000, cd, false},
        {"ended exactly a cooldown ago", 1432000, 1000000, cd, true},
        {"still running", 1000000, 1000500, cd, false},
        {"end a cooldown ahead still counts as running", 1000000, 1000000 + cd, cd, false},
        {"end more than a cooldown ahead: the clock went back", 1000000, 1000001 + cd, cd, true},
        {"clock moved back by months", 1000000, 11000000, cd, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActivitiesCalendar::cooldownAllows(c.now, c.end, c.cooldown), c.allows) << c.what;
}

TEST(ActivitiesCalendar, FirstRunAtLevelSixtyStartsTheTournamentAndTheFirstThreeInOrder) {
    qbtest::Harness harness;
    qb::setCurrentLevel(60);
    // Read before the pass runs; the exact end times below hold only if the game clock stays on
    // the same second until then.
    const int now = qb::getGameSeconds();
    // The pass runs as the home scene is built.
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.frames(1);
    // The order is the order of starting, and the four entries fill the limit. They run for one,
    // two and three days for types 6, 1 and 2.
    EXPECT_EQ(ActivitiesCalendar::actives, (std::vector<int>{0, 6, 1, 2}));
    EXPECT_EQ(store()->getStringForKey(ActivitiesCalendar::kStartCountsKey, ""), "1*1*1*0*0*0*1*0*0*0");
    EXPECT_EQ(endOf(6), now + 86400);
    EXPECT_EQ(endOf(1), now + 172800);
    EXPECT_EQ(endOf(2), now + 259200);
    EXPECT_GT(endOf(0), now);
    for (int t : {3, 4, 5, 7, 8, 9}) EXPECT_EQ(endOf(t), 0) << t;

    // The next entry counts them as running and starts nothing new.
    ActivitiesCalendar::init();
    // The list is rebuilt on each pass, so running types appear once, and their counts are not
    // raised again.
    EXPECT_EQ(ActivitiesCalendar::actives, (std::vector<int>{0, 6, 1, 2}));
    EXPECT_EQ(store()->getStringForKey(ActivitiesCalendar::kStartCountsKey, ""), "1*1*1*0*0*0*1*0*0*0");
}

// Running types come first in the expected lists, then new ones in the order they start. Cases
// without end times rely on the store holding none from the case before.
TEST(ActivitiesCalendar, StartsByLevelRotationLimitAndCooldown) {
    struct Case {
        const char* what;
        int level;
        const char* counts;
        std::map<int, int> endFromNow;  // type -> stored end - now (seconds)
        std::vector<int> actives;
    };
    // Types 1..5 ended 1000 s ago: all cooling down.
    const std::map<int, int> cooling = {{1, -1000}, {2, -1000}, {3, -1000}, {4, -1000}, {5, -1000}};
    // Both variants copy the cooling map and add one end: the tournament still running, or type 6
    // with an end far beyond any cooldown.
    std::map<int, int> coolingAndTournament = cooling;
    coolingAndTournament[0] = 1000;
    std::map<int, int> coolingButWheelBack = cooling;
    coolingButWheelBack[6] = 10000000;
    // In the first case types 0 to 6 have 5 starts each, so type 7 with 9 is four ahead and waits.
    // In the second the floor is 7, the lead is two, and it starts.
    const std::vector<Case> cases = {
        {"wish wheel four starts ahead of the floor waits", 47, "5*5*5*5*5*5*5*9*0*0", cooling, {0, 8}},
        {"wish wheel two ahead starts", 47, "7*7*7*7*7*7*7*9*0*0", cooling, {0, 7, 8}},
        {"below every minimum level nothing starts", 25, "", {}, {}},
        {"level 26: only the jackpot", 26, "", {}, {4}},
        {"three running: the tournament still starts, then the limit holds",
         60,
         "",
         {{2, 1000}, {3, 1000}, {4, 1000}},
         {2, 3, 4, 0}},
        {"the tournament running counts towards the limit", 60, "", coolingAndTournament, {0, 6, 7, 8}},
        {"a wheel end far ahead starts it again", 60, "", coolingButWheelBack, {0, 6, 7, 8}},
        {"the mini cup never starts, even at the last level", 2080, "", cooling, {0, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        qbtest::Harness harness;
        qb::setCurrentLevel(c.level);
        store()->setStringForKey(ActivitiesCalendar::kStartCountsKey, c.counts);
        const int now = qb::getGameSeconds();
        // A negative offset stores an end in the past, a positive one an activity still running.
        for (const auto& [type, offset] : c.endFromNow) store()->setDoubleForKey(endKey(type), now + offset);
        ActivitiesCalendar::init();
        EXPECT_EQ(ActivitiesCalendar::actives, c.actives) << c.what;
        EXPECT_EQ(endOf(9), 0) << c.what;
    }
}

TEST(ActivitiesCalendar, AStartResetsTheRegisteredEventAndAnUnregisteredTypeIsSkipped) {
    qbtest::Harness harness;
    qb::setCurrentLevel(60);
    int resets = 0;
    // Works on a copy, so the registered descriptor changes only when add puts the copy in its
    // place.
    qb::EventDescriptor pair = *qb::EventRegistry::findByCalendarType(1);
    pair.reset = [&resets] { ++resets; };
    qb::EventRegistry::add(pair);  // replaces the one of that name
    qb::EventDescriptor wheel = *qb::EventRegistry::findByCalendarType(6);
    wheel.calendarType = -1;  // the treasure wheel no longer takes part in the calendar
    qb::EventRegistry::add(wheel);

    ActivitiesCalendar::init();
    EXPECT_EQ(resets, 1);
    // With type 6 out of the calendar its place goes to the next in order, so type 3 starts as the
    // fourth.
    EXPECT_EQ(ActivitiesCalendar::actives, (std::vector<int>{0, 1, 2, 3}));
    // The key is spelled out because endKey(6) would no longer find a descriptor.
    EXPECT_EQ(store()->getDoubleForKey("treasure_wheel_endtime", 0), 0);
    // The registry outlives this test, and its changed entry holds a lambda that refers to the
    // local counter. Registering the events again keeps both changes away from later tests.
    qb::registerTimedEvents();
}

}  // namespace
