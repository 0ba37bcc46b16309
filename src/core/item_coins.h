#pragma once

namespace qb {

// The player's coins: int "goldCount" (5000 on a fresh install), never below 0.
class ItemCoins {
  public:
    static constexpr const char* kCountChanged = "gold_count_change";
    static int count();
    // Adds n (may be negative), floored at 0, and posts "gold_count_change".
    static void addCoins(int n);
};

}  // namespace qb
