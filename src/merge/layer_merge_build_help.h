#pragma once

#include "eng/scene/scene.h"

namespace qb {

// How the build works, over the build screen under "LayerMergeBuildHelp".
class LayerMergeBuildHelp : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerMergeBuildHelp";
    static LayerMergeBuildHelp* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerMergeBuildHelp() = default;

  private:
    bool closing_ = false;
};

}  // namespace qb
