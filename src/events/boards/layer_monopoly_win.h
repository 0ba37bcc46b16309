#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The monopoly panel of the level-won screen. Creating it adds the level's stars to the monopoly
// tickets (every 12 make a die); for now it shows "n/12" (tickets mod 12) and the dice as plain text.
// The stars come as an argument until the level's star meter exists.
class LayerMonopolyWin : public eng::Layer {
  public:
    static constexpr int kTicketsPerDie = 12;
    // Stars of the level just won; adds them as tickets.
    static LayerMonopolyWin* create(int stars);
    bool init(int stars);

  protected:
    friend class eng::Factory;
    LayerMonopolyWin() = default;
};

}  // namespace qb
