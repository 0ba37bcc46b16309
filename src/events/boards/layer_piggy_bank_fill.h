#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The in-level filling layer shown between a won level and the level-won screen.
class LayerPiggyBankFill : public eng::Layer {
  public:
    // nullptr for now (the layer is not built yet): the caller then goes straight to the level-won
    // screen, as it does when the layer fails to initialise.
    static LayerPiggyBankFill* create();

  protected:
    LayerPiggyBankFill() = default;
};

}  // namespace qb
