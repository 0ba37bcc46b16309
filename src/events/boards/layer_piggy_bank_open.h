#pragma once

#include "core/popup_layer.h"

namespace qb {

// The broken piggy after its purchase: the coins were paid when the purchase was credited, so this
// only shows them and flies them to the coin counter. It shows again on the next home entry until
// its collect is tapped.
class LayerPiggyBankOpen : public PopupLayer {
  public:
    static constexpr int kLayoutEntry = 73;
    static constexpr int kEntryAmount = 79;
    static constexpr int kTextCollect = 580;
    static constexpr int kTagCollect = 0;
    static constexpr const char* kName = "LayerPiggyBankOpen";

    static LayerPiggyBankOpen* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerPiggyBankOpen() = default;
    void onButton(int tag) override;
};

}  // namespace qb
