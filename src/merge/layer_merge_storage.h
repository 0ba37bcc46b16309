#pragma once

#include <array>
#include <functional>
#include <vector>

#include "merge/layer_merge_popup.h"
#include "merge/merge_plate.h"

namespace qb {

class ItemMergeStorageSlot;

// The merge storage: slots that keep items off the board, 3 at first and up to 100 bought with
// coins. "merge_storage" holds the slots as "type*level" pairs joined by "*" (an empty slot 0*0),
// "merge_storage_count" the number owned. The lists in memory are only a copy, read again from the
// store before every use. The popup shows the slots, gives items back to the board and sells slots.
class LayerMergeStorage : public LayerMergePopup {
  public:
    static constexpr const char* kName = "LayerMergeStorage";
    static constexpr const char* kKeySlots = "merge_storage";
    static constexpr const char* kKeyCount = "merge_storage_count";
    static constexpr const char* kCountChanged = "merge_storage_count_changed";
    static constexpr int kFirstSlots = 3;
    static constexpr int kMaxSlots = 100;
    static const std::array<int, 23> costs;

    // The slots as read at the last reload, padded with empty slots up to the count; pairs stored
    // beyond the count stay (and stay stored) but are never shown or used.
    static std::vector<int> types, levels;

    static int getSlotCount();
    // The count becomes count + n, kept within 3..100; written; posts "merge_storage_count_changed".
    static void addSlots(int n);
    // The coins the slot of `index` costs: costs[i] up to 17, then (10 + 10 x (k / 7)) x
    // costs[11 + k mod 7] with k = i - 18; 0 for a negative index.
    static int slotPrice(int index);
    static bool hasSpace();
    // The first empty slot below the count takes the item; false when none is empty.
    static bool addItem(int type, int level);
    static void removeAt(int index);
    // Empties the first slot below the count holding (type, level); false when none does.
    static bool removeItem(int type, int level);
    // Appends every stored item (slots below the count) to an owned-item list.
    static void appendOwnedItems(std::vector<MergeOwnedItem>& items);
    // Passes every stored item (type, level), in slot order, to `offer` (the build stages' candidate
    // collection).
    static void collectNeededItems(const std::function<void(int, int)>& offer);
    // "merge_storage" emptied (the slot count stays).
    static void reset();
    // Reads the slots from the store into types and levels. A pair whose type or level lies outside
    // the item tables reads as an empty slot.
    static void reload();

    static LayerMergeStorage* create();
    bool init() override;
    ~LayerMergeStorage() override;

    // What a slot's buttons do.
    void takeOut(int index);
    void buySlot(int index);
    void showInfo(int index);
    // Builds missing slot nodes and redraws all of them.
    void drawSlots();
    eng::Node* slotNode(int index) const;

  protected:
    friend class eng::Factory;
    LayerMergeStorage() = default;

  private:
    static void save();

    eng::Node* scroll_ = nullptr;
    eng::Node* scene_ = nullptr;
};

}  // namespace qb
