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

    // The host's report of a completed purchase: counts it when a crediting group handles the id;
    // another id is logged once and dropped, so no counter grows that nothing lowers.
    static void onPurchaseCompleted(int storeId);

    // The event a ticket pack (ids 26..28) pays into, stored with the request ("item_bought_kind" +
    // id) so a restart or a sale of the other event before the pass cannot misroute it.
    static constexpr int kTicketsMagicPair = 0;
    static constexpr int kTicketsMiniCup = 1;
    static void requestTicketPack(int storeId, int kind);
    static int ticketPackKind(int storeId);

    // Writes the coins balance into the store's balance text.
    void refreshBalance();

    void close();

  protected:
    friend class eng::Factory;
    LayerCoinsStore() = default;
};

}  // namespace qb
