#include "home/layer_purchase_complete.h"

#include <algorithm>
#include <string>

#include "core/inventory.h"
#include "core/localisation.h"
#include "core/text_table.h"
#include "core/ui_conventions.h"
#include "formats/name_table.h"
#include "home/scene_base.h"

namespace qb {

namespace {
constexpr float kIconSpacing = 120;
constexpr int kIconsPerRow = 4;
}  // namespace

int LayerPurchaseComplete::type = 0;

LayerPurchaseComplete* LayerPurchaseComplete::create() { return eng::createAndInit<LayerPurchaseComplete>(); }

bool LayerPurchaseComplete::init() {
    if (!PopupLayer::init()) return false;
    // A stored or stray type outside the five bundles would index past the table.
    const int t = std::clamp(type, 0, 4);
    if (!initPopup(getNameTableEntry(kLayoutEntries[t]), kDimOpacityDefault)) return false;
    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) setLocalizedText(title, kTextTitle);
    if (eng::Node* ok = textChild(bindPanelButton(kEntryClose))) setLocalizedText(ok, kTextOk);

    const StoreGoods* goods = SceneBase::goodsOf(storeIdOfType(t));
    eng::Node* panel = getPanel();
    if (!goods || !panel) return true;
    if (eng::Node* coins = panel->getChildByName("Text_Coins")) {
        setLocalizedText(coins, TextTable::formatThousands(goods->coins));
    }
    eng::Node* holder = panel->getChildByName("Node_Goods");
    const int count = static_cast<int>(goods->items.size());
    for (int i = 0; holder && i < count; ++i) {
        const auto& [item, n] = goods->items[i];
        eng::Node* icon = Inventory::createItemIconPanel(item, n, 0, true);
        if (!icon) continue;
        const int row = i / kIconsPerRow;
        const int inRow = std::min(kIconsPerRow, count - row * kIconsPerRow);
        const int col = i % kIconsPerRow;
        icon->setScale(0.8f);
        icon->setPosition(eng::Vec2((static_cast<float>(col) - (inRow - 1) / 2.0f) * kIconSpacing,
                                    50 - row * kIconSpacing));
        holder->addChild(icon);
    }
    return true;
}

void LayerPurchaseComplete::onButton(int tag) {
    if (tag == kTagClose) close();
}

}  // namespace qb
