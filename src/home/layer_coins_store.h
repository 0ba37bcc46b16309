#pragma once

#include <string>

#include "core/popup_layer.h"

namespace qb {

// The coin store: six coin packs for real money. A tap on a pack only asks the host to buy it; the
// coins arrive through the crediting pass, which refreshes the balance of an open store.
class LayerCoinsStore : public PopupLayer {
  public:
    static constexpr int kLayoutEntry = 1855;
    static constexpr int kPackCount = 6;
    static constexpr int kTextTitle = 14;
    static constexpr int kMessagePurchaseBase = 50;
    static constexpr const char* kBalanceName = "Image_BalanceBack";
    static constexpr const char* kPackName = "Node_Pack";  // + "1".."6"
    static constexpr const char* kBuyName = "Button_Buy";

    static LayerCoinsStore* create();
    bool init() override;

    // Coins and shown fallback prices of packs 1..6.
    static const int coinsCount[kPackCount];
    static const float g_afStorePrice[kPackCount];
    // The price the store reports for the pack, else the table's as "$%.2f".
    static std::string priceText(int pack);
    // The pack's coins with thousands separators ("15,000").
    static std::string coinsText(int pack);

    // Writes the coins balance into the store's balance text.
    void refreshBalance();
    eng::Node* getBalanceText() const;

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

  protected:
    friend class eng::Factory;
    LayerCoinsStore() = default;
    void onButton(int tag) override;
};

}  // namespace qb
