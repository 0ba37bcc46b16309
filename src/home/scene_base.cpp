#include "home/scene_base.h"

#include "core/item_coins.h"
#include "core/node_rewarded_video.h"
#include "core/platform_inbox.h"
#include "eng/runtime/notification_center.h"
#include "formats/name_table.h"
#include "home/layer_coins_store.h"

namespace qb {

namespace {
constexpr const char* kPollKey = "purchase_poll";
constexpr int kCoinStoreEntry = 419;
constexpr int kCoinPacks[] = {15000, 50000, 100000, 220000, 600000, 1500000};
}  // namespace

bool SceneBase::init() {
    if (!eng::Scene::init()) return false;
    addChild(NodeRewardedVideo::create());
    eng::NotificationCenter::getInstance()->addObserver(this, "show_coins_store",
                                                        [this] { openCoinStore(); });
    schedule([this](float) { creditPurchases(this); }, 1.0f, kPollKey);
    return true;
}

SceneBase::~SceneBase() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    unschedule(kPollKey);
}

int SceneBase::coinPackCoins(int storeId) {
    return storeId >= 1 && storeId <= 6 ? kCoinPacks[storeId - 1] : 0;
}

void SceneBase::creditPurchases(eng::Node* scene) {
    (void)scene;
    mergePlatformState();
    // Coin packs: the first pending one per pass; a counter of 2 pays out over two passes.
    for (int id = 1; id <= 6; ++id) {
        if (!LayerCoinsStore::isItemBought(id)) continue;
        LayerCoinsStore::setItemBought(id, false);
        ItemCoins::addCoins(coinPackCoins(id));
        break;
    }
}

void SceneBase::openCoinStore() {
    addChild(LayerCoinsStore::create(), 1, getNameTableEntry(kCoinStoreEntry));
}

}  // namespace qb
