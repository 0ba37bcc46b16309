/*
 * Checks how a completed purchase turns into goods. A purchase first raises a stored counter for
 * its id; SceneBase::creditPurchases later takes one from the counter of each id it picks, stores
 * the goods and returns those ids in the order taken. Some tests call that pass directly without a
 * scene, others enter the home scene and let it run the pass while time steps on. The kill and
 * restart tests rest on counters, goods and ticket routing living in the key-value store, not in
 * memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/layer_message.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/platform/host_bridge.h"
#include "eng/runtime/director.h"
#include "events/boards/layer_dream_dash.h"
#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/layer_mini_cup.h"
#include "harness.h"
#include "home/layer_coins_store.h"
#include "home/layer_purchase_complete.h"
#include "home/scene_base.h"
#include "home/scene_home.h"
#include "killed_child.h"

namespace {

using qb::LayerCoinsStore;
using qb::SceneBase;

void buy(int id, int times = 1) {
    for (int i = 0; i < times; ++i) LayerCoinsStore::setItemBought(id, true);
}
int counter(int id) { return qb::getStoredInt("item_bought" + std::to_string(id), 0); }

TEST(PurchaseCredit, OnePassTakesIdsInGroupOrderAndFirstOnlyGroupsOneEach) {
    struct Case {
        const char* what;
        std::map<int, int> pending;            // id -> count before the passes
        std::vector<std::vector<int>> passes;  // ids each pass takes
    };
    // In the fourth case coins give 1, tickets give 27 as the lower of 27 and 28, bundles give 14
    // and dice give 21, all in pass one; 28 is left for pass two. Coin, ticket and merge groups
    // stop at their first pending id, while bundles and express packs take one of each pending id.
    // The empty last pass shows that nothing is paid again.
    const std::vector<Case> cases = {
        {"two coin packs: lower id first, one a pass", {{5, 1}, {2, 2}}, {{2}, {2}, {5}, {}}},
        {"bundles all in one pass, 17 down to 13", {{13, 1}, {15, 1}, {17, 1}}, {{17, 15, 13}, {}}},
        {"the same bundle twice: once a pass", {{16, 2}}, {{16}, {16}, {}}},
        {"groups in order: coins, tickets, bundles, dice",
         {{21, 1}, {14, 1}, {27, 1}, {28, 1}, {1, 1}},
         {{1, 27, 14, 21}, {28}, {}}},
        {"a treasure wheel spin and the wish wheel pack, each in its group",
         {{31, 1}, {12, 1}},
         {{12, 31}, {}}},
        {"the express packs: every pending id a pass", {{33, 1}, {32, 2}}, {{32, 33}, {32}, {}}},
        {"merge packs: one a pass, lower id first", {{25, 1}, {23, 1}}, {{23}, {25}, {}}},
        {"the piggy break in its own group", {{18, 1}, {1, 1}}, {{1, 18}, {}}},
    };
    for (const Case& c : cases) {
        qbtest::Harness harness;
        for (const auto& [id, n] : c.pending) buy(id, n);
        for (size_t p = 0; p < c.passes.size(); ++p) {
            EXPECT_EQ(SceneBase::creditPurchases(nullptr), c.passes[p]) << c.what << ", pass " << p;
        }
    }
}

// Compares the change in coins, items 0 to 6 and dice with the table, so the amounts a store
// starts with don't matter. Id 17, for instance, adds 70000 coins and two of each of the seven
// items; an item absent from a row must not change.
TEST(PurchaseCredit, GoodsOfEachId) {
    struct Case {
        int id;
        int coins;
        std::map<int, int> items;
        int dice;
    };
    const std::vector<Case> cases = {
        {1, 15000, {}, 0},
        {6, 1500000, {}, 0},
        {13, 135000, {}, 0},
        {14, 96000, {{0, 11}}, 0},
        {15, 12000, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}, 0},
        {16, 92000, {{3, 2}, {4, 2}, {5, 2}, {6, 2}}, 0},
        {17, 70000, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}, 0},
        {20, 0, {{1, 5}, {2, 9}}, 6},
        {21, 0, {{3, 9}, {0, 9}}, 12},
        {22, 0, {{6, 15}, {1, 11}, {0, 11}}, 20},
        {26, 20000, {{1, 3}}, 0},
        {23, 20000, {}, 0},
        {24, 50000, {}, 0},
        {25, 50000, {}, 0},
    };
    for (const Case& c : cases) {
        qbtest::Harness harness;
        const int coins = qb::ItemCoins::count();
        std::map<int, int> before;
        for (int item = 0; item <= 6; ++item) before[item] = qb::Inventory::getCount(item);
        const int dice = qb::LayerDreamDash::getDice();
        buy(c.id);
        EXPECT_EQ(SceneBase::creditPurchases(nullptr), std::vector<int>{c.id});
        EXPECT_EQ(qb::ItemCoins::count(), coins + c.coins) << c.id;
        for (int item = 0; item <= 6; ++item) {
            const int want = c.items.count(item) ? c.items.at(item) : 0;
            EXPECT_EQ(qb::Inventory::getCount(item) - before[item], want) << c.id << " item " << item;
        }
        EXPECT_EQ(qb::LayerDreamDash::getDice() - dice, c.dice) << c.id;
        EXPECT_EQ(counter(c.id), 0) << c.id;
    }
}

TEST(PurchaseCredit, TicketPacksGoToTheEventStoredWithTheRequest) {
    qbtest::Harness harness;
    const int cup = qb::LayerMiniCup::getTickets();
    const int pair = qb::LayerMagicPair::getTickets();
    LayerCoinsStore::requestTicketPack(26, LayerCoinsStore::kTicketsMiniCup);
    EXPECT_EQ(harness.bridge().messages().back(), 76);
    LayerCoinsStore::requestTicketPack(27, LayerCoinsStore::kTicketsMagicPair);
    buy(26);
    buy(27);
    // A restart between the request and the pass keeps the routing.
    eng::KeyValueStore::destroyInstance();
    // Tickets go one id a pass, lower first, so 26 and 27 need two passes. Each must still reach
    // the event named in its request: 75 to the mini cup, 150 to magic pair.
    EXPECT_EQ(SceneBase::creditPurchases(nullptr), std::vector<int>{26});
    EXPECT_EQ(SceneBase::creditPurchases(nullptr), std::vector<int>{27});
    EXPECT_EQ(qb::LayerMiniCup::getTickets(), cup + 75);
    EXPECT_EQ(qb::LayerMagicPair::getTickets(), pair + 150);
}

TEST(PurchaseCredit, OnlyIdsSomeGroupHandlesAreCounted) {
    qbtest::Harness harness;
    // onPurchaseCompleted has to leave the counter alone for an id that no group takes, since no
    // pass would ever bring such a counter back down.
    for (int id : {0, 7, 19, 29, 30, 34, 99, -3}) {
        LayerCoinsStore::onPurchaseCompleted(id);
        EXPECT_EQ(counter(id), 0) << id;
    }
    for (int id : {1, 12, 13, 18, 20, 23, 26, 31, 33}) {
        LayerCoinsStore::onPurchaseCompleted(id);
        EXPECT_EQ(counter(id), 1) << id;
    }
}

TEST(PurchaseCredit, AHomeSceneShowsThePopupOnlyAfterTheGoodsAreStored) {
    qbtest::Harness harness;
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.frames(1);
    const int start = qb::ItemCoins::count();
    // The purchase arrives through the platform entry point and the test calls no pass itself, so
    // the scene has to credit it within the step.
    eng::platform::nativeItemBought(3);
    harness.step(1.2);
    EXPECT_EQ(qb::ItemCoins::count(), start + 100000);
    bool popup = false;
    for (eng::Node* child : harness.scene()->getChildren())
        popup |= dynamic_cast<qb::LayerMessage*>(child) != nullptr;
    EXPECT_TRUE(popup);
}

// The app killed while the purchase popup shows: the goods are in the store the next start reads.
TEST(PurchaseCredit, AKillDuringThePopupLosesNothingAndPaysNothingTwice) {
    const std::string dir = qbtest::runInKilledChild([](const auto& killNow) {
        qbtest::Harness harness;
        eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
        harness.frames(1);
        // The starting amounts go into the child's own store before the purchase, because the
        // killed process takes its memory with it and the parent has just the folder to compare
        // with.
        qb::setStoredInt("probe_start", qb::ItemCoins::count());
        qb::setStoredInt("probe_item0", qb::Inventory::getCount(0));
        LayerCoinsStore::setItemBought(17, true);
        harness.step(1.2);
        killNow(harness.dataDir());
    });
    ASSERT_FALSE(dir.empty());

    qbtest::Harness harness;
    qbtest::reopenStore(dir);
    // The default of -1 makes a probe that was not stored show up as a wrong sum. Bundle 17 adds
    // 70000 coins and two of item 0.
    EXPECT_EQ(qb::ItemCoins::count(), qb::getStoredInt("probe_start", -1) + 70000);
    EXPECT_EQ(qb::Inventory::getCount(0), qb::getStoredInt("probe_item0", -1) + 2);
    EXPECT_EQ(counter(17), 0) << "credited once";
    EXPECT_TRUE(SceneBase::creditPurchases(nullptr).empty());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST(PurchaseCredit, ASaleBundleOpensItsPurchaseCompletePopupOfItsType) {
    qbtest::Harness harness;
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.frames(1);
    // One scene serves the three purchases in turn, so the pass has to keep running while it is
    // open. The popup type is the distance from 17: id 17 gives 0, 15 gives 2 and 13 gives 4.
    for (int id : {17, 15, 13}) {
        const int coins = qb::ItemCoins::count();
        LayerCoinsStore::setItemBought(id, true);
        harness.step(1.05);
        EXPECT_EQ(qb::ItemCoins::count(), coins + SceneBase::goodsOf(id)->coins) << id;
        auto* popup = dynamic_cast<qb::LayerPurchaseComplete*>(
            harness.scene()->getChildByName(qb::LayerPurchaseComplete::kName));
        ASSERT_NE(popup, nullptr) << id;
        EXPECT_EQ(qb::LayerPurchaseComplete::type, 17 - id);
        harness.step(0.5);
        // Coins are read again while the popup is open, so a payment made on closing would show as
        // a difference.
        const int after = qb::ItemCoins::count();
        harness.tap(qbtest::Harness::find(popup, "Layer/Panel_Frame/Panel_Content/Button_Close"));
        harness.step(0.5);
        EXPECT_EQ(harness.scene()->getChildByName(qb::LayerPurchaseComplete::kName), nullptr) << id;
        EXPECT_EQ(qb::ItemCoins::count(), after) << "closing pays nothing";
    }
}

}  // namespace
