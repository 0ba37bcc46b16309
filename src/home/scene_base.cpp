/*
 * Gives its scenes a shared purchase pass and a way to open the coin store. Once a second
 * creditPurchases() walks the credit groups, clears the bought mark of each purchase it takes,
 * pays the goods and then shows a popup for them or refreshes an open one. goodsTable() says what
 * a product pays and creditGroups() says in which order products are looked at. Payment never
 * depends on a popup: with a null scene the goods are credited all the same.
 */
#include "home/scene_base.h"

#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/layer_message.h"
#include "core/node_rewarded_video.h"
#include "core/platform_inbox.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/text.h"
#include "events/boards/layer_dream_dash.h"
#include "events/boards/layer_piggy_bank.h"
#include "events/boards/layer_piggy_bank_open.h"
#include "events/boards/layer_sale_dream_dash_complete.h"
#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/layer_mini_cup.h"
#include "events/wheels/layer_sale_treasure_express.h"
#include "events/wheels/layer_sale_treasure_express_complete.h"
#include "events/wheels/layer_sale_treasure_wheel.h"
#include "events/wheels/layer_tickets_buy_complete.h"
#include "events/wheels/layer_wish_wheel.h"
#include "events/wheels/layer_wish_wheel_complete.h"
#include "formats/name_table.h"
#include "home/layer_coins_store.h"
#include "home/layer_purchase_complete.h"
#include "home/layer_sale_offer.h"
#include "merge/layer_merge_store_complete.h"

namespace qb {

namespace {
constexpr const char* kPollKey = "purchase_poll";
constexpr int kCoinStoreEntry = 419;
constexpr int kPopupZOrder = 10;
constexpr int kMergeCompleteZOrder = 3;
constexpr int kExpressPackEven = 32, kExpressPackOdd = 33;

// Pairs of item and count, two of each item from 0 to 6.
const std::vector<std::pair<int, int>> kSevenBoosters = {{1, 2}, {0, 2}, {2, 2}, {3, 2},
                                                         {5, 2}, {4, 2}, {6, 2}};

// The goods the pass writes itself. Id 12 is one more treasure wheel spin; id 31 pays the wish wheel's
// pack at its bonus of the moment; ids 32..33 pay the treasure express's trip prizes.
// Id 18 breaks the piggy bank, which pays what it saved; ids 23..25 bring a merge chest and coins.
const std::vector<StoreGoods>& goodsTable() {
    // A row reads id, coins, items with their counts, dice, tickets: id 26 pays 20000 coins, three
    // of item 1 and 75 tickets. Rows that look empty are still needed, because the pass skips an
    // id without a row before creditGoods() can handle it.
    static const std::vector<StoreGoods> table = {
        {1, 15000, {}, 0, 0},
        {2, 50000, {}, 0, 0},
        {3, 100000, {}, 0, 0},
        {4, 220000, {}, 0, 0},
        {5, 600000, {}, 0, 0},
        {6, 1500000, {}, 0, 0},
        {13, 135000, {}, 0, 0},
        {14, 96000, {{0, 11}}, 0, 0},
        {15, 12000, kSevenBoosters, 0, 0},
        {16, 92000, {{3, 2}, {5, 2}, {4, 2}, {6, 2}}, 0, 0},
        {17, 70000, kSevenBoosters, 0, 0},
        {LayerPiggyBank::kStoreId, 0, {}, 0, 0},
        {20, 0, {{1, 5}, {2, 9}}, 6, 0},
        {21, 0, {{3, 9}, {0, 9}}, 12, 0},
        {22, 0, {{6, 15}, {1, 11}, {0, 11}}, 20, 0},
        {23, 20000, {}, 0, 0},
        {24, 50000, {}, 0, 0},
        {25, 50000, {}, 0, 0},
        {26, 20000, {{1, 3}}, 0, 75},
        {27, 30000, {{0, 4}}, 0, 150},
        {28, 40000, {{0, 6}}, 0, 240},
        {LayerSaleTreasureWheel::kStoreId, 0, {}, 0, 0},
        {LayerWishWheel::kStoreId, 0, {}, 0, 0},
    };
    return table;
}

// With firstOnly set, a pass credits at most one id of the group and leaves the others marked as
// bought. If ids 1 and 2 are both waiting, one pass takes 1 and the next takes 2, so their popups
// do not arrive together.
struct CreditGroup {
    std::vector<int> ids;
    bool firstOnly;
};

// The groups in the order a pass runs them.
const std::array<CreditGroup, 9>& creditGroups() {
    // A product has to be listed here to be credited at all; a row in goodsTable() alone is not
    // enough. isKnownStoreId() goes by this list too.
    static const std::array<CreditGroup, 9> groups = {{
        {{1, 2, 3, 4, 5, 6}, true},
        {{26, 27, 28}, true},
        {{23, 24, 25}, true},
        {{18}, false},
        {{17, 16, 15, 14, 13}, false},
        {{12}, false},
        {{32, 33}, false},
        {{31}, false},
        {{20, 21, 22}, false},
    }};
    return groups;
}

// What the pass credited, as the popup names it.
StoreGoods creditGoods(const StoreGoods& goods) {
    // The amount is known only once the bank is broken, so it is written into a copy of the
    // constant row. This branch returns before addCoins() below; the copy serves the popup.
    if (goods.id == LayerPiggyBank::kStoreId) {
        StoreGoods paid = goods;
        paid.coins = LayerPiggyBank::breakOpen();
        return paid;
    }
    if (goods.id == LayerSaleTreasureWheel::kStoreId) {
        LayerSaleTreasureWheel::setBought(true);
        return goods;
    }
    if (goods.id == LayerWishWheel::kStoreId) {
        StoreGoods paid = goods;
        // Slot 0 holds the coins and the later slots match rewardItems by index. The pack is
        // already credited by this call, so the copy only reports it.
        const auto amounts = LayerWishWheel::creditPack();
        paid.coins = amounts[0];
        for (int i = 1; i < LayerWishWheel::kSlots; ++i)
            paid.items.emplace_back(LayerWishWheel::rewardItems[static_cast<size_t>(i)],
                                    amounts[static_cast<size_t>(i)]);
        return paid;
    }
    // Called for any id that gets this far, not just the merge packs.
    LayerMergeStoreComplete::creditChest(goods.id);
    for (const auto& [item, n] : goods.items) Inventory::addItem(item, n);
    if (goods.dice > 0) LayerDreamDash::addDice(goods.dice);
    if (goods.tickets > 0) {
        // Two events sell tickets, and the pack's kind decides which of them receives the tickets.
        if (LayerCoinsStore::ticketPackKind(goods.id) == LayerCoinsStore::kTicketsMiniCup) {
            LayerMiniCup::addTickets(goods.tickets);
        } else {
            LayerMagicPair::addTickets(goods.tickets);
        }
    }
    if (goods.coins > 0) ItemCoins::addCoins(goods.coins);
    return goods;
}

// A treasure express pack: the trip's prizes are credited now, its popup only shows them.
void creditTreasureExpressPack(eng::Node* scene) {
    // Comes before the scene check, so the prizes are paid even when there is nowhere to show
    // them.
    const std::vector<std::pair<int, int>> prizes = LayerSaleTreasureExpress::creditPack();
    if (!scene) return;
    auto* popup = LayerSaleTreasureExpressComplete::create();
    popup->show(prizes);
    scene->addChild(popup, kPopupZOrder, LayerSaleTreasureExpressComplete::kName);
    // If the express popup is open underneath, it is brought up to date with the trip just bought.
    if (auto* express = dynamic_cast<LayerSaleTreasureExpress*>(
            scene->getChildByName(getNameTableEntry(LayerSaleTreasureExpress::kNameEntry)))) {
        express->showBoughtTrip();
        express->refresh();
    }
}

// The generic popup naming what was credited; it only shows it.
void showCredited(eng::Node* scene, const StoreGoods& goods) {
    LayerMessage* message = LayerMessage::create();
    // If the message cannot be built the player sees no popup, but the goods were credited before
    // this call.
    if (!message || !message->init("io_scre_nested.csb", 17, 0, 3, 1)) return;
    // The number is written only for goods with coins; otherwise the label keeps the text init()
    // gave it.
    if (auto* label = dynamic_cast<eng::ui::Text*>(message->getMessageLabel()); label && goods.coins > 0) {
        label->setString(std::to_string(goods.coins));
        label->setScale(1.0f);
    }
    scene->addChild(message, kPopupZOrder);
}
}  // namespace

bool SceneBase::init() {
    if (!eng::Scene::init()) return false;
    addChild(NodeRewardedVideo::create());
    eng::NotificationCenter::getInstance()->addObserver(this, "show_coins_store",
                                                        [this] { openCoinStore(); });
    // The timer belongs to the scene, so a purchase that arrives between scenes stays marked as
    // bought until the next scene's pass.
    schedule([this](float) { creditPurchases(this); }, 1.0f, kPollKey);
    return true;
}

SceneBase::~SceneBase() {
    // The observer's callback captures this scene, so it must be gone before the scene is.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    unschedule(kPollKey);
}

int SceneBase::coinPackCoins(int storeId) {
    // Store ids start at 1 and the array at 0, so id 3 reads coinsCount[2]. Ids outside the packs
    // give 0.
    return storeId >= 1 && storeId <= LayerCoinsStore::kPackCount ? LayerCoinsStore::coinsCount[storeId - 1]
                                                                  : 0;
}

bool SceneBase::isKnownStoreId(int storeId) {
    // Searches the groups rather than the goods table, since ids 32 and 33 can be bought but have
    // no row there.
    for (const CreditGroup& group : creditGroups()) {
        for (int id : group.ids) {
            if (id == storeId) return true;
        }
    }
    return false;
}

const StoreGoods* SceneBase::goodsOf(int storeId) {
    for (const StoreGoods& goods : goodsTable()) {
        // The pointer leads into a static table, so it stays valid after the call. An id without a
        // row gives null, which callers must check.
        if (goods.id == storeId) return &goods;
    }
    return nullptr;
}

std::vector<int> SceneBase::creditPurchases(eng::Node* scene) {
    // Runs before the first isItemBought() test, so the whole pass works on the merged state.
    mergePlatformState();
    std::vector<int> taken;
    for (const CreditGroup& group : creditGroups()) {
        for (int id : group.ids) {
            // Tested before goodsOf(), which returns null for these two ids and would make the
            // pass skip them.
            if (id == kExpressPackEven || id == kExpressPackOdd) {
                if (LayerCoinsStore::isItemBought(id)) {
                    LayerCoinsStore::setItemBought(id, false);
                    taken.push_back(id);
                    creditTreasureExpressPack(scene);
                }
                continue;
            }
            const StoreGoods* goods = goodsOf(id);
            // This continue also passes over the firstOnly break below, so ids that were not
            // bought do not use up the group's turn.
            if (!goods || !LayerCoinsStore::isItemBought(id)) continue;
            // Counter and goods are both written before any popup shows them.
            LayerCoinsStore::setItemBought(id, false);
            // The popups below read this result and not the table row, because the piggy bank and
            // the wish wheel learn their amounts only while being credited.
            const StoreGoods credited = creditGoods(*goods);
            taken.push_back(id);
            if (scene) {
                // Coin packs are bought in the store popup, so if that is still open its balance
                // is redrawn. This is independent of the popup chosen below.
                if (id <= 6) {
                    if (auto* store = dynamic_cast<LayerCoinsStore*>(
                            scene->getChildByName(getNameTableEntry(kCoinStoreEntry)))) {
                        store->refreshBalance();
                    }
                }
                // The first matching branch decides the popup. Here 0 is a valid type and a
                // negative value means no match, whereas the merge lookup below uses 0 for no
                // match.
                if (LayerPurchaseComplete::typeOfStoreId(id) >= 0) {
                    // create() takes no argument, so the type is handed over through this static
                    // member and must be set first. It also picks the name of the offer to remove.
                    LayerPurchaseComplete::type = LayerPurchaseComplete::typeOfStoreId(id);
                    // The offer it was bought from has done its work.
                    scene->removeChildByName(
                        getNameTableEntry(LayerSaleOffer::kNameEntries[LayerPurchaseComplete::type]));
                    scene->addChild(LayerPurchaseComplete::create(), kPopupZOrder,
                                    LayerPurchaseComplete::kName);
                } else if (const int mergeType = LayerMergeStoreComplete::typeOfStoreId(id)) {
                    // Set before create() for the same reason as the purchase type above.
                    LayerMergeStoreComplete::type = mergeType;
                    scene->addChild(LayerMergeStoreComplete::create(), kMergeCompleteZOrder,
                                    LayerMergeStoreComplete::kName);
                } else if (id == LayerPiggyBank::kStoreId) {
                    // The offer it was bought from gives way to the broken piggy.
                    scene->removeChildByName(getNameTableEntry(LayerPiggyBank::kNameEntry));
                    // A popup that is already open is left as it is, so two of them never stack up
                    // under this name.
                    if (!scene->getChildByName(LayerPiggyBankOpen::kName)) {
                        scene->addChild(LayerPiggyBankOpen::create(), kPopupZOrder,
                                        LayerPiggyBankOpen::kName);
                    }
                } else if (id == LayerSaleTreasureWheel::kStoreId) {
                    // No popup: the open wheel shows the spin, and the offers have done their work.
                    if (auto* wheel = dynamic_cast<LayerSaleTreasureWheel*>(
                            scene->getChildByName(getNameTableEntry(LayerSaleTreasureWheel::kNameEntry))))
                        wheel->refresh();
                    scene->removeChildByName(getNameTableEntry(LayerSaleTreasureWheel::kOfferEntry));
                    scene->removeChildByName(getNameTableEntry(LayerSaleTreasureWheel::kRemindEntry));
                } else if (id == LayerWishWheel::kStoreId) {
                    // Rebuilds the slot order creditGoods() took apart: the coins go to slot 0 and
                    // item i to slot i + 1. Slots without an item stay 0, and the loop stops at
                    // whichever list ends first.
                    std::array<int, LayerWishWheel::kSlots> amounts{credited.coins};
                    for (size_t i = 0; i < credited.items.size() && i + 1 < amounts.size(); ++i)
                        amounts[i + 1] = credited.items[i].second;
                    scene->addChild(LayerWishWheelComplete::create(amounts), kPopupZOrder,
                                    LayerWishWheelComplete::kName);
                    if (auto* wheel = dynamic_cast<LayerWishWheel*>(
                            scene->getChildByName(getNameTableEntry(LayerWishWheel::kNameEntry))))
                        wheel->refresh();
                } else if (credited.tickets > 0) {
                    // A ticket pack: its item, coins and the tickets of the event it was bought for.
                    auto* complete = LayerTicketsBuyComplete::create();
                    const int ticket =
                        LayerTicketsBuyComplete::ticketItemOf(LayerCoinsStore::ticketPackKind(id));
                    // front() needs at least one item. The ticket rows, ids 26 to 28, have exactly
                    // one each, and a new ticket pack must keep to that.
                    const auto [item, count] = credited.items.front();
                    scene->addChild(complete, kPopupZOrder, LayerTicketsBuyComplete::kName);
                    complete->setRewardCounts(count, credited.coins, credited.tickets);
                    complete->setRewardItems(item, kItemCoins, ticket);
                } else if (credited.dice > 0) {
                    // A dice pack: its own popup, one slot for each of the goods just credited.
                    auto* complete = LayerSaleDreamDashComplete::create();
                    // The dice take the first slot and the items follow in table order: id 20
                    // shows 6 dice, then five of item 1 and nine of item 2.
                    std::vector<std::pair<int, int>> goods = {{kItemDashDice, credited.dice}};
                    goods.insert(goods.end(), credited.items.begin(), credited.items.end());
                    complete->show(goods);
                    scene->addChild(complete, kPopupZOrder, LayerSaleDreamDashComplete::kName);
                } else {
                    showCredited(scene, credited);
                }
            }
            // Reached only after a credit, so this ends the group's turn; the next group still
            // runs in the same pass.
            if (group.firstOnly) break;
        }
    }
    // The credited ids in the order they were taken, empty when nothing was waiting.
    return taken;
}

void SceneBase::openCoinStore() {
    // The child's name matters: creditPurchases() finds the open store by the same table entry to
    // refresh its balance.
    addChild(LayerCoinsStore::create(), 1, getNameTableEntry(kCoinStoreEntry));
}

}  // namespace qb
