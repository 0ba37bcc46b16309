#pragma once

#include "events/wheels/ticket_run_popup.h"

namespace qb {

// Leaving a magic pair board: keep playing (the close cross or its button), or leave, which takes
// the board away and brings the map back. The level's price stays spent.
class LayerMagicPairQuit : public TicketRunPopup {
  public:
    static constexpr const char* kName = "LayerMagicPairQuit";
    static constexpr int kTagStay = 0;
    static constexpr int kTagLeave = 1;
    static LayerMagicPairQuit* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerMagicPairQuit() = default;
    void onButton(int tag) override;
};

}  // namespace qb
