#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The dream dash panel of the level-won screen: adds startCount tickets when created (12 tickets
// make 3 dice); for now it shows "n/12" and the dice the tickets will give as plain text.
class LayerDreamDashWin : public eng::Layer {
  public:
    static constexpr int kTicketsPerBatch = 12;
    static constexpr int kDicePerBatch = 3;
    // Set by the level-won screen to the level's stars just before create().
    static int startCount;
    static LayerDreamDashWin* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerDreamDashWin() = default;
};

}  // namespace qb
