/*
 * Tests the merge store and the coin payments around it: the timed discount, the chest bought with
 * coins, packs bought through the host, freeing an item from a bubble and selling one. Coins and
 * chest counts are credited in the store at the moment of the action, and flights and popups only
 * show it afterwards; two tests kill the process during a flight to prove this. A pack button does
 * no more than send a message to the host. Its contents arrive later, when the purchase has been
 * marked as bought and SceneBase::creditPurchases runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/scene.h"
#include "harness.h"
#include "home/layer_coins_store.h"
#include "home/scene_base.h"
#include "killed_child.h"
#include "merge/item_blue_chest.h"
#include "merge/item_merge_chest_tips.h"
#include "merge/item_merge_info_board.h"
#include "merge/layer_merge_board.h"
#include "merge/layer_merge_store.h"
#include "merge/layer_merge_store_complete.h"
#include "merge/merge_plate.h"
#include "merge/node_merge_item.h"
#include "merge/scene_merge.h"

namespace {

using qb::ItemBlueChest;
using qb::ItemCoins;
using qb::LayerMergeStore;

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

// Removes whatever the harness started with before adding n, so the result is exact.
void setCoins(int n) {
    ItemCoins::addCoins(-ItemCoins::count());
    ItemCoins::addCoins(n);
}

qb::SceneMerge* openScreen(qbtest::Harness& harness) {
    qb::SceneMerge* screen = qb::SceneMerge::create();
    harness.scene()->addChild(screen, 0, qb::SceneMerge::kName);
    harness.frames(1);
    return screen;
}

TEST(MergeStore, TheDiscountRunsADayThenRestsADay) {
    qbtest::Harness harness;
    const int now = qb::getGameSeconds();
    // stored and storedAfter are offsets from now on the saved end of the discount, and left is
    // the number of seconds the call should return.
    struct Case {
        const char* what;
        int stored;  // offset from now, or 0 for never set
        bool set;
        int left;
        int storedAfter;  // offset from now
    };
    // The day off lasts until 86400 seconds after the end: at -86399 it still runs, at -86400 a
    // new discount begins. An end more than a day ahead cannot come from a normal start and is
    // replaced as well.
    const std::vector<Case> cases = {
        {"never set: a new day of discount", 0, false, 86400, 86400},
        {"running", 5000, true, 5000, 5000},
        {"the last second", 1, true, 1, 1},
        {"just over: the day off", 0, true, 0, 0},
        {"the day off, nearly through", -86399, true, 0, -86399},
        {"the day off is over: a new discount", -86400, true, 86400, 86400},
        {"the clock went back: a new discount", 86401, true, 86400, 86400},
    };
    for (const Case& c : cases) {
        if (c.set)
            qb::setStoredInt(LayerMergeStore::kKeyDiscount, now + c.stored);
        else
            store().deleteValueForKey(LayerMergeStore::kKeyDiscount);
        EXPECT_EQ(LayerMergeStore::getDiscountSecondsLeft(), c.left) << c.what;
        // Asking for the time left can also write: when a new discount starts, its end is saved by
        // this same call. While one runs or rests, the saved value stays as it is.
        EXPECT_EQ(qb::getStoredInt(LayerMergeStore::kKeyDiscount, 0), now + c.storedAfter) << c.what;
    }
}

TEST(MergeStore, TheChestIsPaidAndCreditedAtOnceAndPacksOnlyAskTheHost) {
    qbtest::Harness harness;
    openScreen(harness);
    auto* popup = LayerMergeStore::create();
    harness.scene()->addChild(popup);
    const int chests = ItemBlueChest::count(0);

    int asked = 0;
    eng::Node* owner = eng::Node::create();
    owner->retain();
    // Counts the requests for the coin store, so the test needs no coin store on screen. The owner
    // is in no scene and is therefore retained until its observers are removed.
    eng::NotificationCenter::getInstance()->addObserver(owner, ItemCoins::kShowCoinsStore,
                                                        [&asked] { ++asked; });
    // The chest costs 4000, so this is one coin short.
    setCoins(3999);
    popup->onButton(LayerMergeStore::kTagChest);
    EXPECT_EQ(ItemCoins::count(), 3999) << "nothing paid";
    EXPECT_EQ(ItemBlueChest::count(0), chests);
    EXPECT_EQ(asked, 1) << "short of coins: the coin store";
    eng::NotificationCenter::getInstance()->removeAllObservers(owner);
    owner->release();

    setCoins(4000);
    popup->onButton(LayerMergeStore::kTagChest);
    EXPECT_EQ(ItemCoins::count(), 0);
    EXPECT_EQ(ItemBlueChest::count(0), chests + 1) << "credited before the chest flies";

    struct Case {
        int tag, message;
    };
    // Each tag must send its own message. The last entry of the bridge's list is read, because
    // earlier messages stay in it.
    for (const Case c : {Case{LayerMergeStore::kTagPack1, 73}, Case{LayerMergeStore::kTagPack2, 74},
                         Case{LayerMergeStore::kTagDiscount, 75}}) {
        popup->onButton(c.tag);
        ASSERT_FALSE(harness.bridge().messages().empty());
        EXPECT_EQ(harness.bridge().messages().back(), c.message);
    }
    EXPECT_EQ(ItemBlueChest::count(1) + ItemBlueChest::count(2), 0) << "nothing until the host reports";

    // Closing at once, with the chest still in the air, loses nothing.
    popup->onButton(LayerMergeStore::kTagClose);
    // Gives the closing popup and the flying chest time to finish. The count must be the same as
    // before, neither lost nor raised again on landing.
    harness.step(1.5);
    EXPECT_EQ(ItemBlueChest::count(0), chests + 1);
}

TEST(MergeStore, AKillDuringTheChestFlightKeepsThePaidChest) {
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& harness) {
        setCoins(10000);
        auto* popup = LayerMergeStore::create();
        harness.scene()->addChild(popup);
        popup->onButton(LayerMergeStore::kTagChest);
        // Half a second in, the chest is still flying when the process is killed.
        harness.step(0.5);
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    qbtest::reopenStore(dir);
    // 10000 less the price of 4000 leaves 6000. A new store begins with two chests, so three means
    // that the bought one was saved.
    EXPECT_EQ(ItemCoins::count(), 6000);
    EXPECT_EQ(ItemBlueChest::count(0), 3);
    std::filesystem::remove_all(dir);
}

TEST(MergeStore, ReportedPacksBringTheirChestCoinsAndPopup) {
    struct Case {
        int id, kind, coins, type;
    };
    for (const Case c : {Case{23, 1, 20000, 1}, Case{24, 2, 50000, 2}, Case{25, 2, 50000, 2}}) {
        // Built anew for each pack, so the chest count starts at zero and a count of 1 belongs to
        // this pack alone.
        qbtest::Harness harness;
        const int coins = ItemCoins::count();
        // Stands in for the host's report. creditPurchases then returns the ids it paid out and
        // opens the popup on the scene passed to it.
        qb::LayerCoinsStore::setItemBought(c.id, true);
        EXPECT_EQ(qb::SceneBase::creditPurchases(harness.scene()), std::vector<int>{c.id});
        EXPECT_EQ(ItemBlueChest::count(c.kind), 1) << c.id;
        EXPECT_EQ(ItemCoins::count(), coins + c.coins) << c.id;
        EXPECT_EQ(qb::LayerMergeStoreComplete::type, c.type);
        EXPECT_NE(harness.scene()->getChildByName(qb::LayerMergeStoreComplete::kName), nullptr) << c.id;
    }
}

TEST(MergeStore, InfoButtonsShareOneTipAndShortCoinsOpenTheStore) {
    qbtest::Harness harness;
    qb::SceneMerge* screen = openScreen(harness);
    screen->openStore();
    auto* popup = static_cast<LayerMergeStore*>(screen->getChildByName(LayerMergeStore::kName));
    ASSERT_NE(popup, nullptr);
    eng::Node* row = qbtest::Harness::find(popup, "Panel/Pack1");
    ASSERT_NE(row, nullptr);
    harness.tap(row->getChildByName("ButtonInfo"));
    // The second tap must not stack another tip on the first. The children are counted by type
    // below, since a lookup by name would find just one of them in any case.
    harness.tap(row->getChildByName("ButtonInfo"));
    int tips = 0;
    for (eng::Node* child : row->getChildren())
        tips += dynamic_cast<qb::ItemMergeChestTips*>(child) != nullptr;
    EXPECT_EQ(tips, 1);
    auto* tip = static_cast<qb::ItemMergeChestTips*>(row->getChildByName(qb::ItemMergeChestTips::kName));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->shownText(), qb::getStringById(418));
    popup->close();
    harness.step(0.5);
    EXPECT_EQ(screen->getChildByName(LayerMergeStore::kName), nullptr);

    // No chest of the kind shown: its button opens the store.
    store().setIntegerForKey("merge_chest_count0", 0);
    harness.tapAt(eng::Vec2(46 + 531, 150 + 115));
    EXPECT_NE(screen->getChildByName(LayerMergeStore::kName), nullptr);
}

TEST(MergeStore, FreeingABubbleShortOfCoinsOpensTheMergeStore) {
    qbtest::Harness harness;
    qb::MergePlate plate;
    // The item is put on the plate and its bubble is stored separately, with the cell and a time
    // thirty seconds ahead, so the bubble is still intact when the screen opens.
    plate.at(0, 0) = {5, 6};
    store().setStringForKey(qb::LayerMergeBoard::kKeyPlate, plate.serialize());
    store().setStringForKey("merge_bubbles", "0*0*" + std::to_string(qb::getGameSeconds() + 30));
    qb::SceneMerge* screen = openScreen(harness);
    ASSERT_TRUE(screen->board()->itemAt(0, 0)->isInBubble());
    // The info board acts on the selected cell, so the selection has to come before freeItem.
    screen->board()->select(0, 0);
    qb::ItemMergeInfoBoard* info = nullptr;
    // The info board is searched by type among the screen's children. The pointer stays null if
    // there is none, hence the check after the loop.
    for (eng::Node* child : screen->getChildren())
        if (auto* i = dynamic_cast<qb::ItemMergeInfoBoard*>(child)) info = i;
    ASSERT_NE(info, nullptr);
    // One coin below the price of a level 6 item. The bubble and the coins must both stay as they
    // are, and the store opens instead.
    setCoins(qb::MergeItemTables::buyPrice(6) - 1);
    info->freeItem();
    EXPECT_TRUE(screen->board()->itemAt(0, 0)->isInBubble());
    EXPECT_EQ(ItemCoins::count(), qb::MergeItemTables::buyPrice(6) - 1);
    EXPECT_NE(screen->getChildByName(LayerMergeStore::kName), nullptr);
}

}  // namespace

namespace {

TEST(MergeSell, AKillDuringTheCoinFlightKeepsThePayAndTheEmptiedCell) {
    qb::MergePlate plate;
    plate.at(2, 3) = {6, 9};
    const std::string dir = qbtest::runAndKill([&plate](qbtest::Harness& harness) {
        store().setStringForKey(qb::LayerMergeBoard::kKeyPlate, plate.serialize());
        qb::SceneMerge* screen = openScreen(harness);
        // A known start of 100 coins lets the pay be read off exactly after the restart.
        setCoins(100);
        screen->board()->select(2, 3);
        for (eng::Node* child : screen->getChildren())
            if (auto* info = dynamic_cast<qb::ItemMergeInfoBoard*>(child)) info->sell();
        harness.step(0.5);  // the coins are still flying
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    qbtest::reopenStore(dir);
    // Pay and emptied cell belong together: pay without the emptied cell would let the item be
    // sold twice, and the reverse would lose its value.
    EXPECT_EQ(ItemCoins::count(), 100 + qb::MergeItemTables::sellPrice(9));
    const auto back = qb::MergePlate::parse(store().getStringForKey(qb::LayerMergeBoard::kKeyPlate, ""));
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->at(2, 3).empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
