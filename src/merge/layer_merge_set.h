#pragma once

#include <utility>
#include <vector>

#include "merge/layer_merge_popup.h"

namespace qb {

class ItemMergeSetCell;

// The merge collection: which (type, level) has been discovered, and which discovery rewards have
// been claimed. Two bit sets of 272 (type x 17 + level) in "merge_item_unlock" and
// "merge_item_claim", "0"/"1" joined by "*". The popup shows one row per item line with its levels
// and a reward cell under every reward level.
class LayerMergeSet : public LayerMergePopup {
  public:
    static constexpr const char* kName = "LayerMergeSet";
    static constexpr const char* kKeyUnlock = "merge_item_unlock";
    static constexpr const char* kKeyClaim = "merge_item_claim";
    static constexpr const char* kChanged = "merge_chest_count_change";
    static constexpr int kBits = 272;
    static constexpr int kItemCoins = 14;
    static constexpr int kItemChest = 32;

    static std::vector<bool> unlocks, claims;

    // Sets or clears the discovered flag of (type, level); writes "merge_item_unlock" and posts
    // "merge_chest_count_change" only when it changes.
    static void setUnlocked(int type, int level, bool flag);
    static bool isUnlocked(int type, int level);
    static bool isClaimed(int type, int level);
    // Writes "merge_item_claim" every time.
    static void setClaimed(int type, int level, bool flag);
    // Takes the level minus one: true for 2 and 4..16 (levels 3 and 5..17).
    static bool isRewardLevel(int levelMinusOne);
    // The reward of a level as (item, count): coins (item 14) or, at level 5, one kind-0 chest
    // (item 32); (-1, 0) for a level without a reward.
    static std::pair<int, int> rewardOf(int level);
    // Discovered, unclaimed reward levels over the lines 1..15 up to their top levels.
    static int countClaimable();
    // Pays the reward of (type, level) and marks it claimed, both at once; false (nothing paid) when
    // it is not discovered, has no reward or was claimed already. Posts "merge_chest_count_change".
    static bool claim(int type, int level);
    // Whether the row of a line shows at a build stage: lines 9 and 10 from stage 1, 11 and 12 from
    // stage 2, 13 and 14 from stage 3; the others always.
    static bool rowShows(int type, int stage);
    // Both keys emptied and both lists forgotten (a new event window).
    static void reset();

    static LayerMergeSet* create();
    bool init() override;

    // The claim button of a cell: pays, shows the reward popup and turns the cell claimed.
    void onClaim(ItemMergeSetCell* cell);
    eng::Node* rowNode(int type) const;

  protected:
    friend class eng::Factory;
    LayerMergeSet() = default;

  private:
    float buildRow(eng::Node* holder, int type, float top);

    eng::Node* rows_ = nullptr;
};

}  // namespace qb
