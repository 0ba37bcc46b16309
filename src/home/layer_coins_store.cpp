/*
 * Shows the coin packs with their amounts and prices and turns a tap into a purchase message for
 * the host; no coins are added here. Completed purchases come back through onPurchaseCompleted(),
 * which raises a stored counter for the store id. Ticket packs send the same kind of message, but
 * first store which event they pay into. Counters and kinds live in the user store, so the static
 * methods need no open popup.
 */
#include "home/layer_coins_store.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "core/back_key.h"
#include "core/item_coins.h"
#include "core/java_bridge.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "formats/name_table.h"
#include "home/scene_base.h"

namespace qb {

namespace {
std::string boughtKey(int storeId) { return "item_bought" + std::to_string(storeId); }
std::string kindKey(int storeId) { return "item_bought_kind" + std::to_string(storeId); }
constexpr float kTallShift = 160;
}  // namespace

// Both tables are indexed by pack - 1 and must keep the same order: pack 3 is 100000 coins at
// 9.99.
const int LayerCoinsStore::coinsCount[kPackCount] = {15000, 50000, 100000, 220000, 600000, 1500000};
const float LayerCoinsStore::g_afStorePrice[kPackCount] = {1.99f, 5.99f, 9.99f, 19.99f, 49.99f, 99.99f};

LayerCoinsStore* LayerCoinsStore::create() { return eng::createAndInit<LayerCoinsStore>(); }

bool LayerCoinsStore::init() {
    if (!PopupLayer::init()) return false;
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityMessage, kOpenEndFrame, kTallShift)) {
        return false;
    }
    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) setLocalizedText(title, kTextTitle);
    bindPanelButton(kEntryClose);
    // The back key closes the store as its cross does.
    BackKey::setHandler(this, [this] {
        // A back press while the popup is already closing is ignored, so close() is not started
        // twice.
        if (!isClosing()) onButton(kTagClose);
    });
    refreshBalance();
    eng::Node* panel = getPanel();
    // Packs count from 1. A row missing from the layout is skipped and the others are still
    // filled.
    for (int pack = 1; pack <= kPackCount && panel; ++pack) {
        eng::Node* row = panel->getChildByName(kPackName + std::to_string(pack));
        if (!row) continue;
        if (eng::Node* coins = row->getChildByName("Text_Coins")) setLocalizedText(coins, coinsText(pack));
        eng::Node* buy = row->getChildByName(kBuyName);
        bindButton(buy);
        if (eng::Node* price = textChild(buy)) setLocalizedText(price, priceText(pack));
    }
    return true;
}

std::string LayerCoinsStore::priceText(int pack) {
    if (pack < 1 || pack > kPackCount) return {};
    // What the player is charged is the store's price in their currency; the table is only a
    // fallback for a host that reports none.
    std::string reported = getTextFromJava(kTextCoinPackPriceBase + pack);
    if (!reported.empty()) return reported;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "$%.2f", static_cast<double>(g_afStorePrice[pack - 1]));
    return buffer;
}

std::string LayerCoinsStore::coinsText(int pack) {
    if (pack < 1 || pack > kPackCount) return {};
    return TextTable::formatThousands(coinsCount[pack - 1]);
}

eng::Node* LayerCoinsStore::getBalanceText() const {
    eng::Node* panel = getPanel();
    eng::Node* balance = panel ? panel->getChildByName(kBalanceName) : nullptr;
    return balance ? balance->getChildByName("Text_Balance") : nullptr;
}

void LayerCoinsStore::refreshBalance() {
    if (eng::Node* text = getBalanceText())
        setLocalizedText(text, TextTable::formatThousands(ItemCoins::count()));
}

void LayerCoinsStore::onButton(int tag) {
    if (tag >= 1 && tag <= kPackCount) {
        playSoundEffect(kSoundButton);
        // Tag 3 sends message 53. The popup stays open and its balance is left alone.
        sendMessageToJava(kMessagePurchaseBase + tag);
        return;
    }
    if (tag == kTagClose) close();
}

void LayerCoinsStore::setItemBought(int storeId, bool bought) {
    // A counter rather than a flag: two purchases store 2, and lowering it once leaves 1, so
    // isItemBought() is still true.
    const int count = getStoredInt(boughtKey(storeId), 0);
    setStoredInt(boughtKey(storeId), bought ? count + 1 : std::max(0, count - 1));
}

bool LayerCoinsStore::isItemBought(int storeId) { return getStoredInt(boughtKey(storeId), 0) > 0; }

void LayerCoinsStore::onPurchaseCompleted(int storeId) {
    if (SceneBase::isKnownStoreId(storeId)) {
        setItemBought(storeId, true);
        return;
    }
    // Kept for the whole run; insert() reports true only for a new id, so a repeated id is not
    // logged again.
    static std::set<int> logged;
    if (logged.insert(storeId).second)
        std::fprintf(stderr, "purchase of unknown store id %d ignored\n", storeId);
}

void LayerCoinsStore::requestTicketPack(int storeId, int kind) {
    // Anything other than kTicketsMiniCup is stored as kTicketsMagicPair, and ticketPackKind()
    // reads a missing value the same way. The kind is written before the message goes out, so it
    // is there when the host answers.
    setStoredInt(kindKey(storeId), kind == kTicketsMiniCup ? kTicketsMiniCup : kTicketsMagicPair);
    sendMessageToJava(kMessagePurchaseBase + storeId);
}

int LayerCoinsStore::ticketPackKind(int storeId) {
    return getStoredInt(kindKey(storeId), kTicketsMagicPair) == kTicketsMiniCup ? kTicketsMiniCup
                                                                                : kTicketsMagicPair;
}

}  // namespace qb
