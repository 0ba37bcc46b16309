#pragma once

#include "events/wheels/ticket_run_win_panel.h"

namespace qb {

// The mini cup panel of the level-won screen: creating it credits the tickets the level's counter
// collected and shows the way to the next stage's price.
class LayerMiniCupWinProgress : public TicketRunWinPanel {
  public:
    static LayerMiniCupWinProgress* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerMiniCupWinProgress() = default;
};

}  // namespace qb
