#pragma once

#include "eng/base/ref.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/scene.h"

namespace qb {

// The short notice that few shots are left; it removes itself 2.5 s after it was built.
class LayerOnly5Moves : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerOnly5Moves";
    static constexpr int kZOrder = 20000;
    static constexpr int kLayoutEntry = 495;
    static constexpr float kLifetime = 2.5f;

    static LayerOnly5Moves* create();
    bool init() override;

  private:
    eng::RefPtr<eng::ActionTimeline> timeline_;

  protected:
    LayerOnly5Moves() = default;
    friend class eng::Factory;
};

}  // namespace qb
