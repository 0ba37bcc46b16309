#pragma once

namespace qb {

// The monthly quest pass: what won levels feed it.
class LayerMonthlyPass {
  public:
    // Open above level 66.
    static bool isUnlocked();
    // From level 67 on adds 1 to int "monthly_finished_level"; below it, nothing.
    static void addFinishedLevel();
};

}  // namespace qb
