#pragma once

#include "events/wheels/ticket_run_popup.h"

namespace qb {

// After level 8 of the magic pair: either button starts the chain again at level 1 and redraws the
// map behind.
class LayerMagicPairRestart : public TicketRunPopup {
  public:
    static constexpr const char* kName = "LayerMagicPairRestart";
    static LayerMagicPairRestart* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerMagicPairRestart() = default;
};

}  // namespace qb
