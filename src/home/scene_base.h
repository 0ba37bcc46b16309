#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The home scene's base: a rewarded-video watcher, the purchase poll every 1.0 s and the coin
// store on "show_coins_store".
class SceneBase : public eng::Scene {
  public:
    bool init() override;
    ~SceneBase() override;

    // One polling pass over the purchase counters "item_bought" + id, crediting into `scene`. Each
    // credit lowers a counter by one. Only the coin packs (ids 1..6, the first pending one per pass)
    // are credited so far; every other id stays counted for the passes that will handle it.
    static void creditPurchases(eng::Node* scene);

    // "show_coins_store": a coin store at z 1 under the name of name-table entry 419.
    void openCoinStore();

    // Coins of the coin packs 1..6.
    static int coinPackCoins(int storeId);

  protected:
    SceneBase() = default;
};

}  // namespace qb
