/*
 * Builds and sends one analytics event for a level, grouping levels by fifties in the event name.
 */
#include "level/level_analytics.h"

#include <cstdio>

#include "core/java_bridge.h"

namespace qb {

bool isLevelLogged(int level) { return level < kLevelAnalyticsLimit; }

std::string levelEventName(const std::string& base, int level) { return base + std::to_string(level / 50); }

std::string levelEventParams(int level, int value) {
    char buffer[32];
    // Two ints of at most 11 characters each, the separator and the terminator take 24 bytes, so
    // nothing is cut off.
    std::snprintf(buffer, sizeof buffer, "%03d@%d", level, value);
    return buffer;
}

void sendLevelEvent(const std::string& base, int level, int value) {
    if (!isLevelLogged(level)) return;
    sendAnalyticsEvent(levelEventName(base, level), levelEventParams(level, value));
}

}  // namespace qb
