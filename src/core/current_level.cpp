/*
 * Range checking happens on reading alone, so an out-of-range id stays in the store but never
 * reaches a caller.
 */
#include "core/current_level.h"

#include <algorithm>

#include "core/user_store.h"

namespace qb {

namespace {
constexpr const char* kKeyLevel = "levelId";
}  // namespace

int currentLevel() { return std::clamp(getStoredInt(kKeyLevel, 0), 1, kLevelCount); }

void setCurrentLevel(int id) { setStoredInt(kKeyLevel, id); }

}  // namespace qb
