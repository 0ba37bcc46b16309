#pragma once

#include "home/scene_base.h"

namespace qb {

class LayerGuide;

// How the home scene is entered; whoever leaves for it sets SceneHome::fromType first.
enum EnterLevelFromType : int {
    kEnterFromLaunch = 0,
    kEnterFromLevelWon = 1,
    kEnterFromLevelLeft = 2,  // lost or abandoned
    kEnterFromEvent = 3,
};

// The home scene (the level map). For now: a play button that opens the pre-level popup, and after a
// won level the rate-us popup when it may show.
class SceneHome : public SceneBase {
  public:
    static constexpr const char* kPlayButtonName = "ButtonPlay";
    static constexpr const char* kSettingsButtonName = "ButtonSettings";
    static constexpr const char* kLivesButtonName = "ButtonLives";

    static SceneHome* createScene();
    bool init() override;

    static EnterLevelFromType fromType;

    // What the play button does: the pre-level popup, unless one is open.
    void play();
    // The pre-level popup, opened on the home scene (so its close only removes it).
    void showLevelStartPopup();
    // The settings button: the settings popup as on the home screen.
    void openSettings();
    // The lives icon: the lives popup with unlimited lives or at least one life, else the refill.
    void openLives();

    LayerGuide* getGuide() const { return guide_; }

  protected:
    friend class eng::Factory;
    SceneHome() = default;

  private:
    LayerGuide* guide_ = nullptr;  // child of this scene
};

}  // namespace qb
