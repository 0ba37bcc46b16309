#pragma once

#include <functional>

#include "eng/scene/scene.h"

namespace qb {

// The reward of a finished build stage, over the build screen. Claiming credits the coins at once
// and moves the build on; the coins that fly only show it.
class LayerMergeBuildReward : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerMergeBuildReward";
    static LayerMergeBuildReward* create(int coins);
    bool init() override;
    void setCoinsTarget(eng::Vec2 worldTarget) { target_ = worldTarget; }
    void claim();
    // After the claim; true when a next stage opened.
    std::function<void(bool advanced)> onClaimed;

  protected:
    friend class eng::Factory;
    LayerMergeBuildReward() = default;

  private:
    int coins_ = 0;
    eng::Vec2 target_;
    bool claimed_ = false;
};

}  // namespace qb
