#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The mini cup panel of the level-won screen: creating it credits the tickets the level's counter collected
// to the event; for now the progress is shown as plain text.
class LayerMiniCupWinProgress : public eng::Layer {
  public:
    static LayerMiniCupWinProgress* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerMiniCupWinProgress() = default;
};

}  // namespace qb
