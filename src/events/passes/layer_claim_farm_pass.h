#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The season-end popup of the farm pass: the season is won through; either button marks the season
// answered and opens the pass, whose next close starts the next season.
class LayerClaimFarmPass : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerClaimFarmPass";
    static constexpr int kZOrder = 1;
    static LayerClaimFarmPass* create();
    bool init() override;
    void onButton(int tag);

  protected:
    friend class eng::Factory;
    LayerClaimFarmPass() = default;

  private:
    bool closing_ = false;
};

}  // namespace qb
