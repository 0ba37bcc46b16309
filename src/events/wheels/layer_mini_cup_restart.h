#pragma once

#include "events/wheels/ticket_run_popup.h"

namespace qb {

// After stage 8 of the mini cup: either button starts the run again at stage 1, counts the restart
// and redraws the map behind.
class LayerMiniCupRestart : public TicketRunPopup {
  public:
    static constexpr const char* kName = "LayerMiniCupRestart";
    static LayerMiniCupRestart* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerMiniCupRestart() = default;
};

}  // namespace qb
