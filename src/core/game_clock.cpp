/*
 * Turns local time into the game's own second count, into calendar day numbers and into countdown
 * texts. The second count gives every year 366 days, while calendarDayNumber follows the true
 * calendar, so the two must not be mixed. Each date getter reads the clock anew, so parts fetched
 * by separate calls can straddle midnight; getCalendarDay and getDaysInMonth work from a single
 * reading.
 */
#include "core/game_clock.h"

#include <cstdint>
#include <cstdio>

namespace qb {

// The day of the year counts from 0: midnight on 1 March 2023 is day 59, so 23 * 31,622,400 + 59 *
// 86,400 = 732,412,800.
int gameSecondsOf(const eng::clock::LocalDate& local) {
    // Stored times are 32-bit; the sum is formed wide and wrapped so that the overflow in 2067
    // is a defined wrap rather than undefined behaviour.
    const int64_t seconds = static_cast<int64_t>(local.year - 2000) * kGameSecondsPerYear +
                            static_cast<int64_t>(local.yday) * kGameSecondsPerDay + local.hour * 3600 +
                            local.minute * 60 + local.second;
    return static_cast<int32_t>(static_cast<uint32_t>(seconds));
}

int getGameSeconds() { return gameSecondsOf(eng::clock::localNow()); }

int getYear() { return eng::clock::localNow().year; }
int getMonth() { return eng::clock::localNow().month; }
int getDayOfMonth() { return eng::clock::localNow().mday; }
int getDayOfYear() { return eng::clock::localNow().yday; }
int getHour() { return eng::clock::localNow().hour; }
int getMinute() { return eng::clock::localNow().minute; }
int getSec() { return eng::clock::localNow().second; }

int calendarDayNumber(int year, int month, int day) {
    // Days from civil (proleptic Gregorian), counted from a March-based year so February is last.
    const int y = year - (month <= 2 ? 1 : 0);
    // Subtracting 399 first makes negative years round down, since integer division rounds towards
    // zero.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // March is month 0 here, and (153 * m + 2) / 5 is the number of days before month m: 31 for
    // April (m = 1).
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146,097 days, and the last constant puts 1970-01-01 at 0: era 4 gives
    // 584,388, the day within it is 135,080, and together they make 719,468.
    return era * 146097 + doe - 719468;
}

int getCalendarDay() {
    const eng::clock::LocalDate local = eng::clock::localNow();
    return calendarDayNumber(local.year, local.month, local.mday);
}

int daysInMonth(int year, int month) {
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        case 2:
            return (year % 400 == 0 || (year % 4 == 0 && year % 100 != 0)) ? 29 : 28;
        default:
            return 30;
    }
}

int getDaysInMonth() {
    const eng::clock::LocalDate now = eng::clock::localNow();
    return daysInMonth(now.year, now.month);
}

namespace {

std::string hoursMinutesSeconds(int s) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", (s % 86400) / 3600, (s % 3600) / 60, s % 60);
    return text;
}

}  // namespace

std::string formatDuration(int seconds) {
    const int s = seconds < 0 ? 0 : seconds;
    std::string text;
    if (s > 86399) text = std::to_string(s / 86400) + "d ";
    return text + hoursMinutesSeconds(s);
}

std::string formatDurationShort(int seconds) {
    const int s = seconds < 0 ? 0 : seconds;
    // Only the rest of the day is tested, so 86,430 reads "00:30".
    if (s % 86400 < 3600) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", (s % 3600) / 60, s % 60);
        return text;
    }
    return hoursMinutesSeconds(s);
}

std::string formatTimeLeft(int seconds) {
    return seconds >= 86400 ? formatDuration(seconds) : formatDurationShort(seconds);
}

}  // namespace qb
