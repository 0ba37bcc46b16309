#pragma once

#include <string>

#include "eng/io/clock.h"

namespace qb {

// The game clock: seconds of local time counted with every year as 366 days, so
// 2000-01-01 00:00:00 is 0 and each year starts 31,622,400 s after the previous one. After a year
// that is not a leap year the clock skips one day. Every stored end time, refill start and "day"
// value is on this clock.
inline constexpr int kGameSecondsPerDay = 86400;
inline constexpr int kGameSecondsPerYear = 366 * kGameSecondsPerDay;

int getGameSeconds();
// The same rule for given local date parts (year, day of the year, hour, minute, second).
int gameSecondsOf(const eng::clock::LocalDate& local);

// Local date parts of now.
int getYear();        // e.g. 2026
int getMonth();       // 1..12
int getDayOfMonth();  // 1..31
int getDayOfYear();   // 0..365
int getHour();        // 0..23
int getMinute();      // 0..59
int getSec();         // 0..59
// Calendar day numbers: days since 1970-01-01 of a local date, so that consecutive dates differ by
// one across month and year ends and the same date of two years never matches.
int calendarDayNumber(int year, int month, int day);
int getCalendarDay();
// Days of the current local month; daysInMonth is the rule for any month.
int getDaysInMonth();
int daysInMonth(int year, int month);

// "HH:MM:SS", preceded by "Nd " when at least a whole day is left (90,061 -> "1d 01:01:01").
// Negative input is treated as 0.
std::string formatDuration(int seconds);
// Days dropped; "MM:SS" while the rest of the day is below an hour, else "HH:MM:SS"
// (59 -> "00:59", 3,600 -> "01:00:00", 90,061 -> "01:01:01"). Negative input is treated as 0.
std::string formatDurationShort(int seconds);
// A running time that can pass a day (unlimited lives or boosters bought several times): the short
// form below a day, the full one with its days from a day on, so that 25 hours never read "01:00:00".
std::string formatTimeLeft(int seconds);

}  // namespace qb
