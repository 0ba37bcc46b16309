#pragma once

#include "home/item_chest_icon.h"

namespace qb {

// The level chest: filled by won levels (int "level_chest_level", default 0); item 35 lowers what it
// needs.
class ItemLevelChestIcon : public ItemChestIcon {
  public:
    static constexpr int kNameEntry = 360;
    static constexpr const char* kProgressKey = "level_chest_level";

    // Won levels a full chest needs: 20 until an icon with perks recomputes it.
    static int levelsNeeded;
    // Adds n to the progress, clamped to 0..levelsNeeded.
    static void addLevels(int n);
    static int count();
    // With perks: 20 when "versions" is above 2, else 10, lowered by the perks.
    static int requirementWithPerks(int perks);

    static ItemLevelChestIcon* create();

  protected:
    ItemLevelChestIcon();
    friend class eng::Factory;
};

}  // namespace qb
