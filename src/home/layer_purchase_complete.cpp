/*
 * Shows the goods of a sale bundle in a popup. The static type, read in init and so set before
 * create, picks both the layout and, through storeIdOfType, the goods listed on it.
 */
#include "home/layer_purchase_complete.h"

#include <algorithm>
#include <string>

#include "core/inventory.h"
#include "core/localisation.h"
#include "core/text_table.h"
#include "core/ui_conventions.h"
#include "formats/name_table.h"
#include "home/layer_sale_offer.h"
#include "home/scene_base.h"

namespace qb {

int LayerPurchaseComplete::type = 0;

LayerPurchaseComplete* LayerPurchaseComplete::create() { return eng::createAndInit<LayerPurchaseComplete>(); }

bool LayerPurchaseComplete::init() {
    if (!PopupLayer::init()) return false;
    // A stored or stray type outside the five bundles would index past the table.
    const int t = std::clamp(type, 0, 4);
    if (!initPopup(getNameTableEntry(kLayoutEntries[t]), kDimOpacityDefault)) return false;
    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) setLocalizedText(title, kTextTitle);
    if (eng::Node* ok = textChild(bindPanelButton(kEntryClose))) setLocalizedText(ok, kTextOk);

    // Type 0 looks up store id 17 and type 4 looks up 13.
    const StoreGoods* goods = SceneBase::goodsOf(storeIdOfType(t));
    eng::Node* panel = getPanel();
    // Without goods the popup still opens, with its title and close button but no list.
    if (!goods || !panel) return true;
    showStoreGoods(panel, *goods);
    return true;
}

void LayerPurchaseComplete::onButton(int tag) {
    if (tag == kTagClose) close();
}

}  // namespace qb
