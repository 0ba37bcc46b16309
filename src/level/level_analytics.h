#pragma once

#include <string>

namespace qb {

// The analytics of a finished level: only levels below 500 are logged; every event name is a base
// name followed by level / 50, and its parameter string is "%03d@%d" with the level and the value.
inline constexpr int kLevelAnalyticsLimit = 500;

bool isLevelLogged(int level);
std::string levelEventName(const std::string& base, int level);
std::string levelEventParams(int level, int value);
// Sends the event through the host bridge (nothing for a level of 500 or above).
void sendLevelEvent(const std::string& base, int level, int value);

}  // namespace qb
