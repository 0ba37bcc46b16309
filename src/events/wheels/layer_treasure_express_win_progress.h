#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The treasure express panel of the level-won screen: creating it credits the tickets the level's counter
// collected to the event; for now the tickets modulo 10 are shown as "n/10" in plain text.
class LayerTreasureExpressWinProgress : public eng::Layer {
  public:
    static LayerTreasureExpressWinProgress* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerTreasureExpressWinProgress() = default;
};

}  // namespace qb
