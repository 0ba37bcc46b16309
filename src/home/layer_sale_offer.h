#pragma once

#include "core/popup_layer.h"

namespace qb {

struct StoreGoods;

// Shows a store product's goods in a popup's panel: the items as icons in rows of four in the
// panel's "Node_Goods", the coins in its "Text_Coins".
void showStoreGoods(eng::Node* panel, const StoreGoods& goods);

// The five sale offers (LayerSaleOffer0 to LayerSaleOffer4 are this popup with their sales type):
// the bundle's goods and a buy button that sends its purchase message. The crediting pass removes
// the offer once the purchase has been credited.
class LayerSaleOffer : public PopupLayer {
  public:
    static constexpr int kNameEntries[5] = {425, 426, 427, 428, 429};
    static constexpr int kTagBuy = 1;
    static constexpr const char* kTexts = "lifeboat_sales.csv";

    // Store id 17 - type, message 67 - type.
    static int storeIdOf(int type) { return 17 - type; }

    static LayerSaleOffer* create(int type);
    bool init(int type);
    int getType() const { return type_; }
    eng::Node* getBuyButton() const { return buy_; }

  protected:
    void onButton(int tag) override;
    LayerSaleOffer() = default;
    friend class eng::Factory;

  private:
    int type_ = 0;
    eng::Node* buy_ = nullptr;
};

}  // namespace qb
