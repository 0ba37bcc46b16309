#pragma once

#include <cstdint>
#include <functional>

namespace eng::clock {

// Local wall time, replaceable by tests and by the host's --clock flag.
struct WallTime {
    int64_t seconds = 0;  // since the Unix epoch
    int32_t micros = 0;
};

struct LocalDate {
    int year = 2000;  // e.g. 2026
    int month = 1;    // 1..12
    int mday = 1;     // 1..31
    int yday = 0;     // 0..365
    int wday = 0;     // 0 = Sunday
    int hour = 0, minute = 0, second = 0;
};

WallTime now();
// Local calendar fields of now().
LocalDate localNow();
// Local calendar fields of a given epoch second.
LocalDate toLocal(int64_t epochSeconds);

// Fixes the clock at a local date and time (it stays there until moved); advance() moves it.
void setFixed(const LocalDate& local);
void setFixedEpoch(int64_t epochSeconds, int32_t micros = 0);
void advance(double seconds);
bool isFixed();
// Back to the real clock.
void useSystemClock();

// Parses "YYYY-MM-DD HH:MM:SS"; false on a bad string.
bool parseLocal(const char* text, LocalDate& out);

}  // namespace eng::clock
