#pragma once

#include "home/layer_chest_reward.h"

namespace qb {

// The three-reward popup (the villa's room gift, the last milestone): all three pairs fly to the
// home scene's coins.
class LayerChestReward3 : public LayerChestReward {
  public:
    static constexpr int kLayoutEntry = 1156;
    static LayerChestReward3* create();
    bool init() override;

  protected:
    LayerChestReward3() = default;
    friend class eng::Factory;
};

}  // namespace qb
