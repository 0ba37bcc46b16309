#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The cleared-board celebration over the magic pair board: stars burst out of a glow, and the
// popup removes itself after 3 s. It takes no touches.
class LayerMagicPairWin : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerMagicPairWin";
    static constexpr float kShowSeconds = 3.0f;
    static LayerMagicPairWin* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerMagicPairWin() = default;
};

}  // namespace qb
