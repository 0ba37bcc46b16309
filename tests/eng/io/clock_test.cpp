/*
 * Checks a wall clock that follows the system or stands at a fixed time moved only by hand. Text
 * is parsed into local date fields, these set the fixed clock, and the tests read it back as
 * seconds with microseconds and as local fields. The mode is shared state, so the fixture returns
 * to the system clock after each test.
 */
#include "eng/io/clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace clk = eng::clock;

namespace {

class ClockTest : public ::testing::Test {
  protected:
    // Runs after a failed assertion too, so a fixed time does not leak into later tests.
    void TearDown() override { clk::useSystemClock(); }
};

TEST_F(ClockTest, ParsesOnlyWellFormedLocalTimes) {
    struct Case {
        const char* text;
        bool ok;
        int yday = 0, wday = 0;
    };
    // yday counts from 0 and wday from Sunday as 0: 15 June 2026 follows 151 days of earlier
    // months and 14 of June, which gives 165, a Monday. 2100 is no leap year, so it ends on 364
    // and has no 29 February.
    const Case cases[] = {
        {"2026-06-15 12:00:00", true, 165, 1},
        {"2000-01-01 00:00:00", true, 0, 6},
        {"2024-02-29 23:59:59", true, 59, 4},
        {"2100-12-31 08:30:15", true, 364, 5},
        {"2023-02-29 12:00:00", false},
        {"2100-02-29 12:00:00", false},
        {"2026-13-01 12:00:00", false},
        {"2026-00-10 12:00:00", false},
        {"2026-04-31 12:00:00", false},
        {"2026-06-15 24:00:00", false},
        {"2026-06-15 12:60:00", false},
        {"2026-06-15T12:00:00", false},
        {"2026-6-15 12:00:00", false},
        {"2026-06-15 12:00:00 ", false},
        {"2026-06-15 12:00", false},
        {"2026-06-15 +1:00:00", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        clk::LocalDate d;
        // A year that no case contains, so that a write by a failed parse would show.
        d.year = -1;
        ASSERT_EQ(clk::parseLocal(c.text, d), c.ok);
        if (!c.ok) {
            EXPECT_EQ(d.year, -1);  // untouched on failure
            continue;
        }
        EXPECT_EQ(d.yday, c.yday);
        EXPECT_EQ(d.wday, c.wday);
    }
}

TEST_F(ClockTest, FixedClockGivesLocalFieldsAndAdvancesAcrossDays) {
    clk::LocalDate start;
    ASSERT_TRUE(clk::parseLocal("2026-12-31 23:59:59", start));
    clk::setFixed(start);
    ASSERT_TRUE(clk::isFixed());
    // year, month, mday, yday, wday, hour, minute, second
    auto fields = [](const clk::LocalDate& d) {
        return std::vector<int>{d.year, d.month, d.mday, d.yday, d.wday, d.hour, d.minute, d.second};
    };
    EXPECT_EQ(fields(clk::localNow()), (std::vector<int>{2026, 12, 31, 364, 4, 23, 59, 59}));
    const clk::WallTime t0 = clk::now();
    EXPECT_EQ(clk::now().seconds, t0.seconds);  // it does not move by itself

    // One second from 23:59:59 crosses day, month and year at once; the rest becomes 250000
    // microseconds.
    clk::advance(1.25);
    const clk::WallTime t1 = clk::now();
    EXPECT_EQ(t1.seconds, t0.seconds + 1);
    EXPECT_EQ(t1.micros, t0.micros + 250000);
    EXPECT_EQ(fields(clk::localNow()), (std::vector<int>{2027, 1, 1, 0, 5, 0, 0, 0}));

    // 250000 + 750000 microseconds make a full second, which must carry over and leave 0.
    clk::advance(0.75);
    EXPECT_EQ(clk::now().seconds, t0.seconds + 2);
    EXPECT_EQ(clk::now().micros, 0);

    clk::setFixedEpoch(86400 * 3, 999999);
    EXPECT_EQ(clk::now().seconds, 86400 * 3);
    EXPECT_EQ(clk::now().micros, 999999);

    clk::useSystemClock();
    EXPECT_FALSE(clk::isFixed());
    // The two clocks are read one after the other, so a second may turn in between.
    EXPECT_NEAR(static_cast<double>(clk::now().seconds), static_cast<double>(std::time(nullptr)), 2.0);
}

}  // namespace
