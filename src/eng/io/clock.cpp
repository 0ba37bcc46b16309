/*
 * Gives the time either from the system clock plus an offset or from a fixed value that stands
 * still until moved. The mode and both amounts are globals behind one mutex, and now() chooses
 * between them. setFixed() and setFixedEpoch() enter the fixed mode; useSystemClock() leaves it
 * and drops the offset. parseLocal() uses none of this state and no time zone, deriving its
 * calendar fields by arithmetic.
 */
#include "eng/io/clock.h"

#include <sys/time.h>

#include <cmath>
#include <ctime>
#include <mutex>

namespace eng::clock {
namespace {

// Read from the main thread mostly, but seeding may happen anywhere; a mutex keeps the pair whole.
std::mutex gMutex;
bool gFixed = false;
int64_t gMicros = 0;        // the fixed time, in microseconds since the epoch
int64_t gOffsetMicros = 0;  // added to the system time when not fixed (advance() on the real clock)

constexpr int64_t kMicrosPerSecond = 1000000;

int64_t systemMicros() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * kMicrosPerSecond + tv.tv_usec;
}

// Rounds down where C++ division rounds toward zero. One microsecond before the epoch, now() thus
// gets second -1 with 999999 micros, not second 0 with -1.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (the usual era-based formula).
int64_t daysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // Days since 1 March: for 1 May, (153 * 2 + 2) / 5 is 61, the lengths of March and April
    // together.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool readNumber(const char* s, int digits, int& out) {
    out = 0;
    for (int i = 0; i < digits; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

WallTime now() {
    int64_t micros;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        micros = gFixed ? gMicros : systemMicros() + gOffsetMicros;
    }
    const int64_t seconds = floorDiv(micros, kMicrosPerSecond);
    return WallTime{seconds, static_cast<int32_t>(micros - seconds * kMicrosPerSecond)};
}

LocalDate localNow() { return toLocal(now().seconds); }

LocalDate toLocal(int64_t epochSeconds) {
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDate d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.mday = tm.tm_mday;
    d.yday = tm.tm_yday;
    d.wday = tm.tm_wday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    return d;
}

void setFixed(const LocalDate& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.mday;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // let the time zone decide whether summer time applies
    // mktime works from the date and time fields, so yday and wday of the argument play no part.
    setFixedEpoch(static_cast<int64_t>(std::mktime(&tm)));
}

void setFixedEpoch(int64_t epochSeconds, int32_t micros) {
    std::lock_guard<std::mutex> lock(gMutex);
    gFixed = true;
    gMicros = epochSeconds * kMicrosPerSecond + micros;
}

void advance(double seconds) {
    // Rounded to the nearest microsecond; a negative argument moves the clock back.
    const int64_t delta = static_cast<int64_t>(std::llround(seconds * kMicrosPerSecond));
    std::lock_guard<std::mutex> lock(gMutex);
    if (gFixed) {
        gMicros += delta;
    } else {
        gOffsetMicros += delta;
    }
}

bool isFixed() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gFixed;
}

void useSystemClock() {
    std::lock_guard<std::mutex> lock(gMutex);
    gFixed = false;
    gOffsetMicros = 0;
}

bool parseLocal(const char* text, LocalDate& out) {
    if (!text) return false;
    // Exactly "YYYY-MM-DD HH:MM:SS".
    for (int i = 0; i < 19; ++i) {
        // Shows that 19 characters exist before text[19] and the separators are read, so a short
        // string is never read past its end.
        if (text[i] == '\0') return false;
    }
    if (text[19] != '\0' || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return false;
    }
    LocalDate d;
    if (!readNumber(text, 4, d.year) || !readNumber(text + 5, 2, d.month) ||
        !readNumber(text + 8, 2, d.mday) || !readNumber(text + 11, 2, d.hour) ||
        !readNumber(text + 14, 2, d.minute) || !readNumber(text + 17, 2, d.second)) {
        return false;
    }
    // The month must be checked before daysInMonth() uses it as an index. Hours, minutes and
    // seconds need no lower bound, since readNumber() accepts digits only.
    if (d.month < 1 || d.month > 12 || d.mday < 1 || d.mday > daysInMonth(d.year, d.month) || d.hour > 23 ||
        d.minute > 59 || d.second > 59) {
        return false;
    }
    const int64_t days = daysFromCivil(d.year, d.month, d.mday);
    d.yday = static_cast<int>(days - daysFromCivil(d.year, 1, 1));
    // Before 1970 the remainder can be as low as -6; adding 11, which is 4 for Thursday plus 7,
    // keeps the sum positive. Day -1 gives 10 % 7 = 3, a Wednesday.
    d.wday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    // Written only on success, so a rejected string leaves the caller's date untouched.
    out = d;
    return true;
}

}  // namespace eng::clock
