#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The shell tower panel of the level-won screen: shows the tickets before this win as "n/10"; the
// level-won screen has already added this win's ticket. Adds nothing itself.
class LayerShellWin : public eng::Layer {
  public:
    static LayerShellWin* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerShellWin() = default;
};

}  // namespace qb
