#pragma once

#include "merge/layer_merge_popup.h"

namespace qb {

// Shown once a merge store pack was credited: the chest and the coins it brought.
class LayerMergeStoreComplete : public LayerMergePopup {
  public:
    static constexpr const char* kName = "LayerMergeStoreComplete";
    // 1: the kind-1 chest pack, 2: a kind-2 chest pack; set by the crediting before create.
    static int type;
    // The type of a merge store id (23 -> 1, 24 and 25 -> 2), or 0 for any other id.
    static int typeOfStoreId(int storeId);
    // The chest of a merge store id written to the store (the crediting pays its coins); nothing for
    // any other id.
    static void creditChest(int storeId);

    static LayerMergeStoreComplete* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerMergeStoreComplete() = default;
};

}  // namespace qb
