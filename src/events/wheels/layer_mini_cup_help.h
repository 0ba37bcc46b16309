#pragma once

#include "events/wheels/ticket_run_popup.h"

namespace qb {

// How the mini cup is played: tickets from won levels, a paid stage, the chests.
class LayerMiniCupHelp : public TicketRunPopup {
  public:
    static LayerMiniCupHelp* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerMiniCupHelp() = default;
};

}  // namespace qb
