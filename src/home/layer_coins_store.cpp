#include "home/layer_coins_store.h"

#include <algorithm>
#include <string>

#include "core/user_store.h"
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

bool LayerCoinsStore::isItemBought(int storeId) { return getStoredInt(boughtKey(storeId), 0) > 0; }

}  // namespace qb
