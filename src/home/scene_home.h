#pragma once

#include "home/scene_base.h"

namespace qb {

// How the home scene is entered; whoever leaves for it sets SceneHome::fromType first.
enum EnterLevelFromType : int {
    kEnterFromLaunch = 0,
    kEnterFromLevelWon = 1,
    kEnterFromLevelLeft = 2,  // lost or abandoned
    kEnterFromEvent = 3,
};

// The home scene (the level map). For now: a play button that runs the level scene.
class SceneHome : public SceneBase {
  public:
    static constexpr const char* kPlayButtonName = "ButtonPlay";

    static SceneHome* createScene();
    bool init() override;

    static EnterLevelFromType fromType;

    // What the play button does: the level scene replaces this one.
    void play();
};

}  // namespace qb
