#include "board/level_config.h"

#include <algorithm>

#include "core/user_store.h"

namespace qb {

namespace {
constexpr const char* kKeyLevel = "levelId";
}  // namespace

int LevelConfig::level() { return std::clamp(getStoredInt(kKeyLevel, 0), 1, kLevelCount); }

void LevelConfig::setCurrentLevel(int id) { setStoredInt(kKeyLevel, id); }

}  // namespace qb
