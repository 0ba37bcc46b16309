/*
 * Counts won levels in the user store and fills in the table from which the shared chest icon
 * takes its progress key, requirement and art.
 */
#include "home/item_level_chest_icon.h"

#include <algorithm>

#include "core/inventory.h"
#include "core/user_store.h"
#include "eng/base/ref.h"

namespace qb {

namespace {
constexpr int kStartRequirement = 20;
}  // namespace

// Twenty before any icon exists: the won screen adds levels before the first home scene.
int ItemLevelChestIcon::levelsNeeded = kStartRequirement;

void ItemLevelChestIcon::addLevels(int n) {
    // Levels beyond a full chest are dropped: 18 stored plus 5, with 20 needed, stores 20.
    setStoredInt(kProgressKey, std::clamp(count() + n, 0, levelsNeeded));
}

int ItemLevelChestIcon::count() { return getStoredInt(kProgressKey, 0); }

int ItemLevelChestIcon::requirementWithPerks(int perks) {
    return chestRequirement(perks, getStoredInt("versions", 1) > 2 ? 20 : 10);
}

ItemLevelChestIcon* ItemLevelChestIcon::create() {
    // The static outlives the icon, so a value left by an earlier one is reset before the new one
    // is built.
    levelsNeeded = kStartRequirement;
    return eng::createAndInit<ItemLevelChestIcon>();
}

ItemLevelChestIcon::ItemLevelChestIcon()
    : ItemChestIcon({0, kProgressKey, &levelsNeeded, kItemLevelChestPerk, &requirementWithPerks,
                     "level_chest_guide", "hon_beautiful/hon_hmn/chest_blue.skel", 33,
                     Inventory::kLevelChestChanged, false}) {}

}  // namespace qb
