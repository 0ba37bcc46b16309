#pragma once

#include "events/wheels/ticket_run_win_panel.h"

namespace qb {

// The magic pair panel of the level-won screen: creating it credits the tickets the level's counter
// collected and shows the way to the next level's price.
class LayerMagicPairWinProgress : public TicketRunWinPanel {
  public:
    static LayerMagicPairWinProgress* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerMagicPairWinProgress() = default;
};

}  // namespace qb
