#pragma once

#include "core/popup_layer.h"

namespace qb {

// The popup that refills all lives for one refill item (item 15) or, without one, 5,000 coins. It
// shows the lives and the time to the next one, refreshed every second. When the lives are already
// full there is nothing to buy: the refill button is disabled and a tap charges nothing.
class LayerLivesRefill : public PopupLayer {
  public:
    static constexpr int kLayoutEntry = 1293;
    static constexpr int kEntryPriceGroup = 31;
    static constexpr int kEntryPrice = 32;  // inside the price group
    static constexpr int kEntryItemGroup = 1299;
    static constexpr int kEntryItemCount = 317;  // inside the item group
    static constexpr int kEntryTime = 309;
    static constexpr int kEntryNextLife = 451;
    static constexpr int kEntryLivesNumber = 32;
    static constexpr int kEntryRefill = 1307;
    static constexpr int kTagRefill = 1;

    static constexpr int kPriceCoins = 5000;
    // The confirmation shown after a refill.
    static constexpr const char* kDoneLayout = "io_cage_linker.csb";
    static constexpr int kDoneZOrder = 20;

    static LayerLivesRefill* create();
    bool init() override;
    void refresh();

  protected:
    void onButton(int tag) override;

  private:
    void refill();

  protected:
    LayerLivesRefill() = default;
    friend class eng::Factory;
};

}  // namespace qb
