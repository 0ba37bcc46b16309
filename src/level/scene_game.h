#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The level scene. For now an empty scene with a button back to the home scene (entered as a
// left level).
class SceneGame : public eng::Scene {
  public:
    static constexpr const char* kBackButtonName = "ButtonBack";

    static SceneGame* createScene();
    bool init() override;
    // What the back button does.
    void backToHome();
};

}  // namespace qb
