/*
 * Builds one popup for five sale offers from a table of looks, and fills a panel with the goods of
 * a store product. The type picks the layout, the frame ranges, the text rows and, through
 * storeIdOf(), the product whose goods are shown. Those goods come from SceneBase's table, which
 * the crediting pass reads too, so for these offers the popup and the payment agree. The buy
 * button only sends a message to Java; SceneBase::creditPurchases() pays the goods later and
 * removes the popup by its name.
 */
#include "home/layer_sale_offer.h"

#include <algorithm>
#include <string>

#include "core/inventory.h"
#include "core/java_bridge.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "formats/name_table.h"
#include "home/scene_base.h"
#include "home/scene_home.h"

namespace qb {

namespace {
// What differs between the offers: the layout, the last opening frame, the closing frames and rows
// of the text table. An offer sets at most one of the two text rows, since both are written to the
// same label.
struct OfferLook {
    int layoutEntry;
    int openEnd;
    int closeStart, closeEnd;
    int titleRow;
    int twoLineRow, oneLineRow;  // -1 none
    int otherRow;
};
// Indexed by sales type. Type 2, for example, takes its title from row 8, has no body text and
// uses row 1 for the remaining label.
constexpr OfferLook kLooks[5] = {
    {1083, 65, 100, 120, 0, 2, -1, 1},   {1940, 20, 80, 100, 5, 6, -1, 7},
    {1587, 20, 80, 100, 8, -1, -1, 1},   {1559, 20, 80, 100, 11, -1, 12, 7},
    {1951, 355, 355, 375, 9, -1, 10, 1},
};
constexpr int kEntryTitleText = 60, kEntryTitleHolder = 1090, kEntryText = 1094;
constexpr int kEntryOtherHolder = 1095, kEntryOther = 1096, kEntryOtherWide = 1569, kEntryOfferFrame = 1962;
constexpr int kEntryBuyHolder = 82, kEntryBuyWide = 52;
constexpr int kRowBuy = 3;
constexpr float kIconSpacing = 120;
constexpr int kIconsPerRow = 4;
}  // namespace

void showStoreGoods(eng::Node* panel, const StoreGoods& goods) {
    if (!panel) return;
    if (eng::Node* coins = panel->getChildByName("Text_Coins")) {
        setLocalizedText(coins, TextTable::formatThousands(goods.coins));
    }
    eng::Node* holder = panel->getChildByName("Node_Goods");
    const int count = static_cast<int>(goods.items.size());
    // A panel without the goods node gets no icons. Icons are added without emptying the holder
    // first, so a second call on the same panel would lay a second set over the first.
    for (int i = 0; holder && i < count; ++i) {
        const auto& [item, n] = goods.items[i];
        eng::Node* icon = Inventory::createItemIconPanel(item, n, 0, true);
        // A missing icon leaves a gap: the index and the row's length still count it, so the other
        // icons keep their places.
        if (!icon) continue;
        const int row = i / kIconsPerRow;
        // The last row may be shorter and is centred by its own length. Six items give x -180,
        // -60, 60, 180 at y 50, then x -60 and 60 at y -70.
        const int inRow = std::min(kIconsPerRow, count - row * kIconsPerRow);
        const int col = i % kIconsPerRow;
        icon->setScale(0.8f);
        icon->setPosition(eng::Vec2((static_cast<float>(col) - (inRow - 1) / 2.0f) * kIconSpacing,
                                    50 - row * kIconSpacing));
        holder->addChild(icon);
    }
}

LayerSaleOffer* LayerSaleOffer::create(int type) { return eng::createAndInit<LayerSaleOffer>(type); }

bool LayerSaleOffer::init(int type) {
    if (!PopupLayer::init()) return false;
    // The type indexes kLooks and gives the store id, so it is forced into 0..4 before either use:
    // 9 becomes 4 and -1 becomes 0.
    type_ = std::clamp(type, 0, 4);
    const OfferLook& look = kLooks[type_];
    initPopup(getNameTableEntry(look.layoutEntry), kDimOpacityDefault, look.openEnd);
    eng::Node* panel = getPanel();
    bindPanelButton(kEntryClose);
    eng::Node* frame = childByEntry(getRootNode(), kEntryFrame);
    // Type 4 keeps its buy button under the frame, inside a holder; the other types have it
    // directly in the panel.
    buy_ = type_ == 4 ? findByEntries(frame, {kEntryBuyHolder, kEntryBuyWide}) : getPanelChild(kEntryAction);
    bindButton(buy_);
    setLocalizedText(textChild(buy_), TextTable::getString(kTexts, kRowBuy));

    // The title is a picture in language 0 and a text in the others.
    eng::Node* titles = type_ == 0 ? childByEntry(panel, kEntryTitleHolder) : panel;
    const bool picture = getLanguageIndex() == 0;
    showNode(childByEntry(titles, kEntryTitle), picture);
    eng::Node* title = childByEntry(titles, kEntryTitleText);
    showNode(title, !picture);
    setLocalizedText(title, TextTable::getString(kTexts, look.titleRow));
    if (look.twoLineRow >= 0) {
        setLocalizedText(childByEntry(panel, kEntryText), TextTable::getString(kTexts, look.twoLineRow), 2);
    }
    if (look.oneLineRow >= 0) {
        setLocalizedText(childByEntry(panel, kEntryText), TextTable::getString(kTexts, look.oneLineRow), 1);
    }
    // The node for this text depends on the layout. Row 7 belongs to types 1 and 3, which share
    // one entry, while row 1 belongs to types 0, 2 and 4, which each need their own path.
    eng::Node* other = nullptr;
    if (look.otherRow == 7) other = childByEntry(panel, kEntryOtherWide);
    if (look.otherRow == 1) {
        if (type_ == 0) other = findByEntries(panel, {kEntryOtherHolder, kEntryOther});
        if (type_ == 2) other = childByEntry(panel, kEntryOther);
        if (type_ == 4) other = findByEntries(frame, {kEntryOfferFrame, kEntryOther});
    }
    setLocalizedText(other, TextTable::getString(kTexts, look.otherRow));
    if (const StoreGoods* goods = SceneBase::goodsOf(storeIdOf(type_))) showStoreGoods(panel, *goods);
    return true;
}

void LayerSaleOffer::onButton(int tag) {
    if (tag == kTagBuy) {
        playSoundEffect(kSoundButton);
        // Type 0 has store id 17 and sends 67; type 4 has store id 13 and sends 63. The popup
        // stays open, as nothing has been credited yet.
        sendMessageToJava(50 + storeIdOf(type_));
    } else if (tag == kTagClose) {
        const OfferLook& look = kLooks[type_];
        close(look.closeStart, look.closeEnd);
        // The action runs on the popup itself and would end with it, so it is timed a sixtieth of
        // a second short of kRemoveDelay.
        runAction(eng::Sequence::create(
            eng::DelayTime::create(kRemoveDelay - 1.0f / 60), eng::CallFunc::create([] {
                eng::NotificationCenter::getInstance()->postNotification(SceneHome::kCheckShowLayer);
            })));
    }
}

}  // namespace qb
