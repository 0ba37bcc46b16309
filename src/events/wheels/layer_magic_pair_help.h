#pragma once

#include "events/wheels/ticket_run_popup.h"

namespace qb {

// How the magic pair is played: tickets from won levels, a paid board of pairs, the chests.
class LayerMagicPairHelp : public TicketRunPopup {
  public:
    static constexpr const char* kName = "LayerMagicPairHelp";
    static LayerMagicPairHelp* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerMagicPairHelp() = default;
};

}  // namespace qb
