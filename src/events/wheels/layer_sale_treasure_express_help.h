#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The rules of the treasure express: tickets from levels, spins of the ring, the full train.
class LayerSaleTreasureExpressHelp : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerSaleTreasureExpressHelp";
    static constexpr int kTagClose = 0;
    static LayerSaleTreasureExpressHelp* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerSaleTreasureExpressHelp() = default;

  private:
    bool closing_ = false;
};

}  // namespace qb
