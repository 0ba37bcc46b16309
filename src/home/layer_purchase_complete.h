#pragma once

#include "core/popup_layer.h"

namespace qb {

// The popup after a sale bundle has been credited: it shows the bundle's goods, which the crediting
// pass wrote before it opened; closing it changes nothing else.
class LayerPurchaseComplete : public PopupLayer {
  public:
    // 0..4 for the bundles of store ids 17, 16, 15, 14 and 13; set before create.
    static int type;
    static constexpr int kLayoutEntries[5] = {1097, 1099, 1101, 1103, 1105};
    static constexpr const char* kName = "LayerPurchaseComplete";
    static constexpr int kTextTitle = 17;
    static constexpr int kTextOk = 3;

    // The store id of a bundle type (17 - type), and the type of a bundle id (-1 for others).
    static int storeIdOfType(int t) { return 17 - t; }
    static int typeOfStoreId(int id) { return id >= 13 && id <= 17 ? 17 - id : -1; }

    static LayerPurchaseComplete* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerPurchaseComplete() = default;
    void onButton(int tag) override;
};

}  // namespace qb
