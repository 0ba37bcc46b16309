#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The magic pair panel of the level-won screen: creating it credits the tickets the level's counter collected
// to the event; for now the progress is shown as plain text.
class LayerMagicPairWinProgress : public eng::Layer {
  public:
    static LayerMagicPairWinProgress* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerMagicPairWinProgress() = default;
};

}  // namespace qb
