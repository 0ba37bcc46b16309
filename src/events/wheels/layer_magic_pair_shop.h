#pragma once

#include "events/wheels/ticket_run_popup.h"

namespace qb {

// The magic pair's ticket shop: three packs of tickets, coins and an item for real money, paid into
// the magic pair whenever the purchase completes. It stays open meanwhile.
class LayerMagicPairShop : public TicketRunPopup {
  public:
    static constexpr const char* kName = "LayerMagicPairShop";
    static LayerMagicPairShop* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerMagicPairShop() = default;
};

}  // namespace qb
