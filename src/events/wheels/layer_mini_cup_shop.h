#pragma once

#include "events/wheels/ticket_run_popup.h"

namespace qb {

// The mini cup's ticket shop: the magic pair's three packs, paid into the mini cup whenever the
// purchase completes. It stays open meanwhile.
class LayerMiniCupShop : public TicketRunPopup {
  public:
    static LayerMiniCupShop* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerMiniCupShop() = default;
};

}  // namespace qb
