#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The coin store. For now a panel that says the store is not open yet and closes on a tap;
// the purchase counters are real.
class LayerCoinsStore : public eng::Layer {
  public:
    static LayerCoinsStore* create();
    bool init() override;

    // "item_bought" + id: bought adds 1, otherwise subtracts 1, never below 0.
    static void setItemBought(int storeId, bool bought);
    // "item_bought" + id is above 0.
    static bool isItemBought(int storeId);

    void close();

  protected:
    friend class eng::Factory;
    LayerCoinsStore() = default;
};

}  // namespace qb
