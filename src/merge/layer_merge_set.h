#pragma once

namespace qb {

// The merge collection: which items have been discovered. The collection screen comes with its own
// work; the board flags what it sees arrive.
class LayerMergeSet {
  public:
    // Sets or clears the discovered flag of (type, level); writes "merge_item_unlock" and posts
    // "merge_chest_count_change" only when it changes.
    static void setUnlocked(int type, int level, bool flag);
    static bool isUnlocked(int type, int level);
    // "merge_item_claim" and "merge_item_unlock" emptied.
    static void reset();
};

}  // namespace qb
