#include "home/item_level_chest_icon.h"

#include <algorithm>

#include "core/user_store.h"

namespace qb {

int ItemLevelChestIcon::levelsNeeded = 20;

void ItemLevelChestIcon::addLevels(int n) {
    setStoredInt("level_chest_level", std::clamp(count() + n, 0, levelsNeeded));
}

int ItemLevelChestIcon::count() { return getStoredInt("level_chest_level", 0); }

}  // namespace qb
