#pragma once

namespace qb {

// The level chest's progress (int "level_chest_level", default 0), filled by won levels.
class ItemLevelChestIcon {
  public:
    // Won levels a full chest needs (20; the chest's perk lowers it when its icon refreshes).
    static int levelsNeeded;
    // Adds n to the progress, clamped to 0..levelsNeeded.
    static void addLevels(int n);
    static int count();
};

}  // namespace qb
