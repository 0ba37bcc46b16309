#pragma once

#include <vector>

#include "merge/merge_plate.h"

namespace qb {

// The merge storage. So far only what the board and the window use; the storage screen and its
// slots come with the storage.
class LayerMergeStorage {
  public:
    // Appends the stored items to the owned-item list; nothing is stored yet.
    static void appendOwnedItems(std::vector<MergeOwnedItem>& items);
    // "merge_storage" emptied (the slot count stays).
    static void reset();
};

}  // namespace qb
