#pragma once

#include "eng/scene/scene.h"

namespace qb {

class LayerGameRoot;

// The scene a level is played in. Besides the level screen it answers the broadcasts that ask for a
// screen while a level runs (the coin store, the lost screen, the way home), grants the shots of a
// watched add-moves video, and credits the coin packs bought while the level runs.
class SceneGame : public eng::Scene {
  public:
    static constexpr const char* kRootLayerName = "LayerGameRoot";
    static constexpr int kCoinStoreEntry = 419;
    static constexpr int kCoinStoreZ = 1;
    static constexpr const char* kLoseName = "LayerLose";
    static constexpr int kAddMovesVideoEntry = 1938;
    static constexpr float kHomeFade = 0.6f;
    static constexpr float kPurchasePollInterval = 1.0f;
    // The purchase-complete popup.
    static constexpr const char* kPurchaseLayout = "io_scre_nested.csb";
    static constexpr int kPurchaseTitleText = 17;
    static constexpr int kPurchaseMessageText = 0;
    static constexpr int kPurchaseButtonText = 3;
    static constexpr int kPurchasePopupZ = 10;

    static SceneGame* createScene();
    bool init() override;
    ~SceneGame() override;

    LayerGameRoot* getRootLayer() const { return root_; }

    // The reactions to "show_coins_store", "go_to_level", "show_lose" and "msg_video_watched".
    void openCoinStore();
    void goHome();
    void showLose();
    void onVideoWatched();

    // The level's purchase pass: the first pending coin pack (ids 1..6), its counter lowered by one,
    // its coins credited and the purchase popup shown over `scene`. Every other product stays counted
    // for the home scene. Returns the store id credited, 0 for none.
    static int creditCoinPacks(eng::Node* scene);

  private:
    LayerGameRoot* root_ = nullptr;  // child of the scene

  protected:
    SceneGame() = default;
    friend class eng::Factory;
};

}  // namespace qb
