#pragma once

#include "home/layer_chest_reward.h"

namespace qb {

// The one-reward popup: the first pair only, in the middle slot. It flies to a target the caller may
// set (the merge scene's coins); without one, dice and no-effect items have their own places and
// everything else goes to the top left.
class LayerChestReward1 : public LayerChestReward {
  public:
    static constexpr int kLayoutEntry = 862;
    static LayerChestReward1* create();
    bool init() override;

    // In the parent's space, before the rewards fly; (-1, -1) keeps the defaults.
    void setFlyTarget(eng::Vec2 target) { flyTarget_ = target; }
    eng::Vec2 flyTarget(int item) const override;

  private:
    eng::Vec2 flyTarget_{-1, -1};

  protected:
    LayerChestReward1() = default;
    friend class eng::Factory;
};

}  // namespace qb
