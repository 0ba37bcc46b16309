#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The rules of the dream dash: tickets from won levels, dice, the road and its prizes, the meter.
class LayerDreamDashHelp : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerDreamDashHelp";
    static constexpr int kTagClose = 0;
    static LayerDreamDashHelp* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerDreamDashHelp() = default;

  private:
    bool closing_ = false;
};

}  // namespace qb
