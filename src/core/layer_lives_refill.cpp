/*
 * Sells a full set of lives for an item or coins and shows what the sale would take. The popup
 * keeps no counts of its own: refresh reads lives, items and the refill clock from LayerLives and
 * Inventory once a second, and refill reads them again at the tap. An owned item is used before
 * coins, and the visible price group follows the same rule. After paying, refill closes the popup,
 * fills the lives and opens a LayerMessage beside it.
 */
#include "core/layer_lives_refill.h"

#include <string>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/layer_lives.h"
#include "core/layer_message.h"
#include "core/localisation.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/widget.h"

namespace qb {

namespace {
constexpr int kTextNextLife = 1;
constexpr int kTextTitle = 5;
constexpr int kTextRefill = 6;
constexpr int kTextDoneTitle = 8;
constexpr int kTextDoneMessage = 0;
constexpr int kTextDoneButton = 3;
constexpr int kTextOwnedSuffix = 15;
constexpr uint8_t kDisabledOpacity = 128;
constexpr const char* kRefreshKey = "refill_refresh";
}  // namespace

LayerLivesRefill* LayerLivesRefill::create() { return eng::createAndInit<LayerLivesRefill>(); }

bool LayerLivesRefill::init() {
    if (!PopupLayer::init()) return false;
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityMessage)) return false;
    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) setLocalizedText(title, kTextTitle);
    if (eng::Node* label = textChild(bindPanelButton(kEntryRefill))) setLocalizedText(label, kTextRefill);
    bindPanelButton(kEntryClose);

    refresh();
    schedule([this](float) { refresh(); }, 1.0f, kRefreshKey);
    return true;
}

void LayerLivesRefill::refresh() {
    if (eng::Node* label = getPanelChild(kEntryNextLife)) setLocalizedText(label, kTextNextLife);
    // Called before getLives because it may credit lives, which the number and the button state
    // below must include.
    const int left = LayerLives::updateLifeRefill();
    if (eng::Node* time = getPanelChild(kEntryTime); time && left >= 0) {
        setLocalizedText(time, formatDurationShort(left));
    }
    const int lives = LayerLives::getLives();
    if (eng::Node* number = getPanelChild(kEntryLivesNumber)) setLocalizedText(number, std::to_string(lives));

    const int owned = Inventory::getCount(kItemRefillLives);
    eng::Node* itemGroup = getPanelChild(kEntryItemGroup);
    eng::Node* priceGroup = getPanelChild(kEntryPriceGroup);
    if (eng::Node* count = childByEntry(itemGroup, kEntryItemCount)) {
        setLocalizedText(count, std::to_string(owned) + " " + getStringById(kTextOwnedSuffix));
    }
    // The price and the lives number share entry 32, so the price is looked up inside its group
    // and not from the panel.
    if (eng::Node* price = childByEntry(priceGroup, kEntryPrice)) {
        setLocalizedText(price, std::to_string(kPriceCoins));
    }
    // Exactly one of the two groups shows, matching the payment refill will take: the item with a
    // count of 1 or more, coins at 0.
    if (itemGroup) itemGroup->setVisible(owned > 0);
    if (priceGroup) priceGroup->setVisible(owned <= 0);

    // Full lives: nothing to buy.
    if (auto* button = dynamic_cast<eng::ui::Widget*>(getPanelChild(kEntryRefill))) {
        const bool full = lives >= LayerLives::kMaxLives;
        button->setEnabled(!full);
        button->setOpacity(full ? kDisabledOpacity : 255);
    }
}

void LayerLivesRefill::onButton(int tag) {
    if (tag == kTagRefill) {
        refill();
    } else {
        close();
    }
}

void LayerLivesRefill::refill() {
    // The lives may have filled up since the last refresh: then the tap must not charge.
    if (LayerLives::getLives() >= LayerLives::kMaxLives) {
        // Brings the number and the disabled button up to date at once instead of at the next
        // tick.
        refresh();
        return;
    }
    const bool hasItem = Inventory::getCount(kItemRefillLives) > 0;
    // Checked before anything is spent. With no item and 4,999 coins the tap only asks for the
    // coin store: nothing is taken and this method leaves the popup open.
    if (!hasItem && ItemCoins::count() < kPriceCoins) {
        eng::NotificationCenter::getInstance()->postNotification("show_coins_store");
        return;
    }
    if (hasItem) {
        // A negative amount takes one item out of the inventory.
        Inventory::addItem(kItemRefillLives, -1);
    } else {
        ItemCoins::addCoins(-kPriceCoins);
    }
    close();
    LayerLives::setLives(LayerLives::kMaxLives);

    // The parent is asked for after close(), so the confirmation appears only while this popup is
    // still attached.
    if (eng::Node* parent = getParent()) {
        LayerMessage* done = LayerMessage::create();
        // create() has run only the init without arguments; this one loads the layout and sets the
        // texts, so it comes before addChild.
        done->init(kDoneLayout, kTextDoneTitle, kTextDoneMessage, kTextDoneButton, 1);
        parent->addChild(done, kDoneZOrder);
    }
}

}  // namespace qb
