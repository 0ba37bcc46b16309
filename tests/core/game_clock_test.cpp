/*
 * Checks the game's own count of seconds, the local date parts and the texts made from durations.
 * The clock tests fix the local time and compare what the getters give, moving the clock on where
 * the step between two moments matters. The text tests need no clock or harness, since they turn a
 * plain number of seconds into a string.
 */
#include "core/game_clock.h"

#include <gtest/gtest.h>

#include "harness.h"

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A text that fails
// to parse is reported, and the date is still returned.
eng::clock::LocalDate at(const char* text) {
    eng::clock::LocalDate d;
    EXPECT_TRUE(eng::clock::parseLocal(text, d)) << text;
    return d;
}

void fixClock(const char* text) { eng::clock::setFixed(at(text)); }

class GameClockTest : public ::testing::Test {
  protected:
    // The lambda is called on the spot to fill in the options within the member's initialiser. No
    // test here looks at a scene or an asset, so both are turned off.
    qbtest::Harness harness_{[] {
        qbtest::Harness::Options o;
        o.runScene = false;
        o.useAssets = false;
        return o;
    }()};
};

TEST_F(GameClockTest, CountsEveryYearAs366Days) {
    struct Case {
        const char* local;
        int seconds;
    };
    // The count is (year - 2000) * 31622400, plus the day of the year from 0 times 86400, plus the
    // time of day: 01:02:03 is 3600 + 120 + 3 = 3723.
    const Case cases[] = {
        {"2000-01-01 00:00:00", 0},
        {"2000-01-01 01:02:03", 3723},
        {"2001-01-01 00:00:00", 31622400},
        {"2026-03-01 00:00:00", 26 * 31622400 + 59 * 86400},  // day of year 59 in a common year
        {"2024-03-01 00:00:00", 24 * 31622400 + 60 * 86400},  // one later in a leap year
    };
    for (const Case& c : cases) {
        fixClock(c.local);
        EXPECT_EQ(qb::getGameSeconds(), c.seconds) << c.local;
    }
}

TEST_F(GameClockTest, SkipsADayAfterACommonYearButNotAfterALeapYear) {
    fixClock("2025-12-31 23:59:59");
    const int lastSecondOf2025 = qb::getGameSeconds();
    EXPECT_EQ(lastSecondOf2025, 25 * 31622400 + 364 * 86400 + 86399);
    harness_.advanceClock(1);
    // 31 December 2025 is day 364, but a year has room for days 0 to 365, so one second of real
    // time adds 1 + 86400.
    EXPECT_EQ(qb::getGameSeconds() - lastSecondOf2025, 86401) << "a whole day is skipped";

    fixClock("2024-12-31 23:59:59");
    const int lastSecondOf2024 = qb::getGameSeconds();
    harness_.advanceClock(1);
    EXPECT_EQ(qb::getGameSeconds() - lastSecondOf2024, 1);
}

TEST_F(GameClockTest, LocalDatePartsAndDaysInMonth) {
    fixClock("2026-06-15 12:34:56");
    EXPECT_EQ(qb::getYear(), 2026);
    EXPECT_EQ(qb::getMonth(), 6);
    EXPECT_EQ(qb::getDayOfMonth(), 15);
    // Counted from 0: January to May have 151 days in 2026, and 14 more lead to 15 June.
    EXPECT_EQ(qb::getDayOfYear(), 165);
    EXPECT_EQ(qb::getHour(), 12);
    EXPECT_EQ(qb::getMinute(), 34);
    EXPECT_EQ(qb::getSec(), 56);

    struct Case {
        const char* local;
        int days;
    };
    // 2100 divides by 100 but not by 400, so its February has 28 days. 2000 divides by 400 and has
    // 29.
    const Case cases[] = {
        {"2100-02-10 00:00:00", 28}, {"2000-02-10 00:00:00", 29}, {"2024-02-10 00:00:00", 29},
        {"2026-02-10 00:00:00", 28}, {"2026-04-10 00:00:00", 30}, {"2026-12-10 00:00:00", 31},
        {"2026-07-10 00:00:00", 31}, {"2026-08-10 00:00:00", 31}, {"2026-11-10 00:00:00", 30},
    };
    for (const Case& c : cases) {
        fixClock(c.local);
        EXPECT_EQ(qb::getDaysInMonth(), c.days) << c.local;
    }
}

TEST(DurationText, BothForms) {
    struct Case {
        int seconds;
        const char* full;
        const char* shortForm;
    };
    // The short form drops whole days, and the hours too when they are 0: 90061 s is one day and
    // 3661 s, shown as 01:01:01, while exactly one day reads 00:00.
    const Case cases[] = {
        {0, "00:00:00", "00:00"},           {59, "00:00:59", "00:59"},
        {3599, "00:59:59", "59:59"},        {3600, "01:00:00", "01:00:00"},
        {86399, "23:59:59", "23:59:59"},    {86400, "1d 00:00:00", "00:00"},
        {90061, "1d 01:01:01", "01:01:01"}, {10 * 86400 + 61, "10d 00:01:01", "01:01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qb::formatDuration(c.seconds), c.full) << c.seconds;
        EXPECT_EQ(qb::formatDurationShort(c.seconds), c.shortForm) << c.seconds;
    }
}

// Below a day this matches the short form and from 86400 s on the full one, so a remaining day is
// not lost. A negative time reads as zero.
TEST(DurationText, TimeLeftKeepsItsDaysFromADayOn) {
    EXPECT_EQ(qb::formatTimeLeft(3599), "59:59");
    EXPECT_EQ(qb::formatTimeLeft(86399), "23:59:59");
    EXPECT_EQ(qb::formatTimeLeft(86400), "1d 00:00:00");
    EXPECT_EQ(qb::formatTimeLeft(90061), "1d 01:01:01");
    EXPECT_EQ(qb::formatTimeLeft(-5), "00:00");
}

}  // namespace
