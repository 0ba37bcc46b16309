#pragma once

#include "eng/scene/scene.h"

namespace qb {

class LayerGameRoot;

// The level scene: the root layer with the level screen, the rewarded-video watcher and, for now, a
// button back to the home scene (entered as a left level).
class SceneGame : public eng::Scene {
  public:
    static constexpr const char* kBackButtonName = "ButtonBack";
    static constexpr const char* kRootLayerName = "LayerGameRoot";

    static SceneGame* createScene();
    bool init() override;
    LayerGameRoot* getRootLayer() const { return root_; }
    // What the back button does.
    void backToHome();

  private:
    LayerGameRoot* root_ = nullptr;
};

}  // namespace qb
