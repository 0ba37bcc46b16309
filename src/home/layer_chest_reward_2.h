#pragma once

#include "home/layer_chest_reward.h"

namespace qb {

// The two-reward popup (the event milestones): the first two pairs fly to the home scene's coins.
class LayerChestReward2 : public LayerChestReward {
  public:
    static constexpr int kLayoutEntry = 1844;
    static LayerChestReward2* create();
    bool init() override;

  protected:
    LayerChestReward2() = default;
    friend class eng::Factory;
};

}  // namespace qb
