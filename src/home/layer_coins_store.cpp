#include "home/layer_coins_store.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "core/java_bridge.h"
#include "core/user_store.h"
#include "home/scene_base.h"
#include "home/stand_in_panel.h"

namespace qb {

namespace {
std::string boughtKey(int storeId) { return "item_bought" + std::to_string(storeId); }
}  // namespace

LayerCoinsStore* LayerCoinsStore::create() { return eng::createAndInit<LayerCoinsStore>(); }

bool LayerCoinsStore::init() {
    if (!eng::Layer::init()) return false;
    buildClosablePanel(this, [this] { close(); });
    return true;
}

void LayerCoinsStore::close() { removeFromParent(); }

void LayerCoinsStore::setItemBought(int storeId, bool bought) {
    const int count = getStoredInt(boughtKey(storeId), 0);
    setStoredInt(boughtKey(storeId), bought ? count + 1 : std::max(0, count - 1));
}

void LayerCoinsStore::onPurchaseCompleted(int storeId) {
    if (SceneBase::isKnownStoreId(storeId)) {
        setItemBought(storeId, true);
        return;
    }
    static std::set<int> logged;
    if (logged.insert(storeId).second)
        std::fprintf(stderr, "purchase of unknown store id %d ignored\n", storeId);
}

void LayerCoinsStore::requestTicketPack(int storeId, int kind) {
    setStoredInt("item_bought_kind" + std::to_string(storeId),
                 kind == kTicketsMiniCup ? kTicketsMiniCup : kTicketsMagicPair);
    sendMessageToJava(50 + storeId);
}

int LayerCoinsStore::ticketPackKind(int storeId) {
    const int kind = getStoredInt("item_bought_kind" + std::to_string(storeId), kTicketsMagicPair);
    return kind == kTicketsMiniCup ? kTicketsMiniCup : kTicketsMagicPair;
}

void LayerCoinsStore::refreshBalance() {}

bool LayerCoinsStore::isItemBought(int storeId) { return getStoredInt(boughtKey(storeId), 0) > 0; }

}  // namespace qb
