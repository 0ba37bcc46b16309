#pragma once

#include <vector>

#include "eng/scene/scene.h"

namespace qb {

// The goods of one store id, credited by the crediting pass.
struct StoreGoods {
    int id = 0;
    int coins = 0;
    std::vector<std::pair<int, int>> items;  // (GameItem, count)
    int dice = 0;                            // dream dash dice
    int tickets = 0;                         // mini cup or magic pair tickets, by the request's kind
};

// The home scene's base: a rewarded-video watcher, the purchase poll every 1.0 s and the coin
// store on "show_coins_store".
class SceneBase : public eng::Scene {
  public:
    bool init() override;
    ~SceneBase() override;

    // The store ids some crediting group handles; the host's purchase reports of any other id are
    // dropped.
    static bool isKnownStoreId(int storeId);
    // The goods of a store id whose goods the pass credits itself; nullptr for the others.
    static const StoreGoods* goodsOf(int storeId);

    // One crediting pass over the purchase counters "item_bought" + id. Each id taken lowers its
    // counter by one and its goods are written to the store before its popup opens on `scene`
    // (none when `scene` is null), so an interrupted popup loses nothing. Coin packs and ticket and
    // merge packs take one id a pass; the other groups every pending id. Returns the ids taken, in
    // order. Products whose feature is not built yet stay counted.
    static std::vector<int> creditPurchases(eng::Node* scene);

    // "show_coins_store": a coin store at z 1 under the name of name-table entry 419.
    void openCoinStore();

    // Coins of the coin packs 1..6.
    static int coinPackCoins(int storeId);

  protected:
    SceneBase() = default;
};

}  // namespace qb
