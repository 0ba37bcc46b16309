/*
 * Checks the merge orders from two sides: the static LayerMergeOrder functions that count slots,
 * draw, store, reload and deliver orders, and the order screen working on a live merge board. The
 * first group uses the key-value store and the static list datas directly, and gives deliver an
 * Owned object in place of the board and storage. The screen group mostly goes through
 * OrderFixture, which fills the store before it creates the board and the icon, then taps orders
 * and compares coins, plate and stored text. The store and datas are shared state, so each test
 * has a Harness before it touches either.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/scene/scene.h"
#include "harness.h"
#include "killed_child.h"
#include "merge/item_order_icon.h"
#include "merge/layer_merge_board.h"
#include "merge/layer_merge_build.h"
#include "merge/layer_merge_order.h"
#include "merge/layer_merge_set.h"
#include "merge/layer_merge_storage.h"
#include "merge/layer_merge_store.h"
#include "merge/merge_plate.h"
#include "merge_plate_helpers.h"

namespace {

using qb::LayerMergeOrder;
using qb::MergeOrderData;
using qb::MergeOrderOutcome;
using qb::MergeOwnedItem;
using qb::MergePlate;

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

// Writes only to the store and leaves LayerMergeOrder::datas alone. The end lies 1000 seconds
// ahead, inside the 14400-second window; an end outside it would count as run out.
void storeOrders(const std::vector<MergeOrderData>& orders) {
    store().setStringForKey(LayerMergeOrder::kKeyDatas, LayerMergeOrder::serialize(orders));
    qb::setStoredInt(LayerMergeOrder::kKeyEnd, qb::getGameSeconds() + 1000);
}

// Three orders: 4000 coins for (7,9)+(2,3), two level-1 stones for (8,10)+(1,1), 2 boosters 3 for
// (3,7)+(4,2).
std::vector<MergeOrderData> threeOrders() {
    // The fields run reward item, reward count, typeA, typeB, levelA, levelB, while the text that
    // parse reads pairs each type with its level: the first order is 14*4000*7*9*2*3 there.
    return {{14, 4000, 7, 2, 9, 3}, {29, 2, 8, 1, 10, 1}, {3, 2, 3, 4, 7, 2}};
}

TEST(MergeOrders, SlotsFollowTheCollection) {
    qbtest::Harness harness;
    EXPECT_EQ(LayerMergeOrder::getOrderCount(), 0);
    struct Case {
        int type, level, count;
    };
    // The unlocks add up, as one harness serves the whole loop: (1,7) opens three slots and each
    // further item raises the count, up to seven after (7,14).
    for (const Case c : {Case{1, 7, 3}, Case{7, 9, 4}, Case{8, 13, 5}, Case{7, 14, 7}}) {
        qb::LayerMergeSet::setUnlocked(c.type, c.level, true);
        EXPECT_EQ(LayerMergeOrder::getOrderCount(), c.count) << "after " << c.type << "," << c.level;
    }
}

TEST(MergeOrders, ThreeSlotsDrawTwoLevelSevenOrdersAndTheStoneOrder) {
    qbtest::Harness harness;
    qb::LayerMergeSet::setUnlocked(1, 7, true);
    for (long seed : {1L, 2L, 3L, 77L, 2024L}) {
        srand48(seed);
        LayerMergeOrder::generateOrders();
        // A copy, because generateOrders runs again below and replaces the static list this one is
        // compared with.
        const std::vector<MergeOrderData> first = LayerMergeOrder::datas;
        ASSERT_EQ(first.size(), 3u);
        const MergeOrderData& stone = first[1];
        EXPECT_EQ(stone.rewardItem, 29);
        EXPECT_TRUE(stone.typeA == 7 || stone.typeA == 8);
        // The reward count tells the level asked for: one stone goes with a level-9 item, any
        // other count with level 10.
        EXPECT_EQ(stone.levelA, stone.rewardCount == 1 ? 9 : 10);
        for (int slot : {0, 2}) {
            EXPECT_EQ(first[slot].levelA, 7);
            // Of the level-7 items only (1, 7) has been seen: it is the one asked for.
            EXPECT_EQ(first[slot].typeA, 1);
            EXPECT_GE(first[slot].typeB, 1);
            EXPECT_LE(first[slot].typeB, qb::LayerMergeBuild::getUnlockedTypeCount());
        }
        for (const MergeOrderData& d : first) {
            EXPECT_GE(d.levelB, 1);
            EXPECT_LE(d.levelB, 5);
        }
        // What is stored reads back as the same orders, and the same seed draws the same list.
        EXPECT_EQ(LayerMergeOrder::serialize(
                      LayerMergeOrder::parse(store().getStringForKey(LayerMergeOrder::kKeyDatas, ""))),
                  LayerMergeOrder::serialize(first));
        // Seeding again rewinds the random sequence; without it the second draw would go on from
        // where the first stopped and could give another list.
        srand48(seed);
        LayerMergeOrder::generateOrders();
        EXPECT_EQ(LayerMergeOrder::serialize(LayerMergeOrder::datas), LayerMergeOrder::serialize(first));
    }
}

TEST(MergeOrders, SevenSlotsNeverAskForLevelTwelveAndStayWithinTheUnlockedTypes) {
    qbtest::Harness harness;
    // This one item is enough for seven slots, with nothing else unlocked by the test.
    qb::LayerMergeSet::setUnlocked(7, 14, true);
    std::map<int, int> levels;
    // No seed is set here, so the checks must hold for whatever is drawn. 200 rounds with six
    // counted slots put 1200 levels into the map.
    for (int round = 0; round < 200; ++round) {
        LayerMergeOrder::generateOrders();
        ASSERT_EQ(LayerMergeOrder::datas.size(), 7u);
        EXPECT_GE(LayerMergeOrder::datas[1].rewardItem, 29);
        EXPECT_LE(LayerMergeOrder::datas[1].rewardItem, 31);
        for (size_t i = 0; i < 7; ++i) {
            const MergeOrderData& d = LayerMergeOrder::datas[i];
            EXPECT_GE(d.typeA, 1);
            EXPECT_LE(d.typeA, 8);
            EXPECT_GE(qb::MergeItemTables::maxLevel(d.typeA), d.levelA) << "a level its line reaches";
            // Slot 1 is left out because the stone order picks its level by its own rule and would
            // blur the counts.
            if (i != 1) ++levels[d.levelA];
        }
    }
    // count looks a level up without adding it, whereas the brackets below insert a zero for a
    // level that was never drawn.
    EXPECT_EQ(levels.count(12), 0u);
    EXPECT_EQ(levels.count(13), 0u) << "13 is asked as level 7";
    // A comparison of frequencies, not a fixed result: it relies on the 1200 draws to make the
    // larger share of level 7 stand out.
    EXPECT_GT(levels[7], levels[8]) << "7 also takes the draws of 13";
}

TEST(MergeOrders, FewerThanThreeSlotsDrawNothing) {
    qbtest::Harness harness;
    // Nothing has been unlocked, so there are no slots, and loading leaves both the list and its
    // stored text empty.
    LayerMergeOrder::loadOrders();
    EXPECT_TRUE(LayerMergeOrder::datas.empty());
    EXPECT_EQ(store().getStringForKey(LayerMergeOrder::kKeyDatas, ""), "");
}

TEST(MergeOrders, TheFourHourWindow) {
    qbtest::Harness harness;
    const int now = qb::getGameSeconds();
    struct Case {
        int end, left;
    };
    // Only 1 to 14400 seconds count as time left. An end equal to now, one already past and one
    // 14401 seconds ahead all give -1.
    for (const Case c : {Case{0, -1}, Case{now + 100, 100}, Case{now + 14400, 14400}, Case{now, -1},
                         Case{now + 14401, -1}, Case{now - 5, -1}}) {
        qb::setStoredInt(LayerMergeOrder::kKeyEnd, c.end);
        EXPECT_EQ(LayerMergeOrder::getRefreshTimeLeft(), c.left) << "end " << c.end - now;
        if (c.left < 0) {
            // The call that returned -1 has also begun a new window, so asking twice is not the
            // same as asking once.
            EXPECT_EQ(LayerMergeOrder::getRefreshTimeLeft(), 14400) << "a new window began";
        }
    }
}

TEST(MergeOrders, LoadingKeepsTheStoredListAndDrawsAnewWhenItIsUnusable) {
    qbtest::Harness harness;
    qb::LayerMergeSet::setUnlocked(1, 7, true);
    storeOrders(threeOrders());
    // The window is open and the stored text holds three orders for three slots, so loading keeps
    // it.
    LayerMergeOrder::loadOrders();
    EXPECT_EQ(LayerMergeOrder::serialize(LayerMergeOrder::datas), LayerMergeOrder::serialize(threeOrders()));

    // Two orders are too few pieces; an order asking for a type that does not exist is dropped.
    store().setStringForKey(LayerMergeOrder::kKeyDatas, "14*4000*7*9*2*3*29*2*8*10*1*1");
    // Twelve numbers make two orders of six, one short of the three slots that (1,7) opens, so the
    // stored list is replaced.
    LayerMergeOrder::loadOrders();
    EXPECT_EQ(LayerMergeOrder::datas.size(), 3u) << "drawn anew";
    EXPECT_NE(store().getStringForKey(LayerMergeOrder::kKeyDatas, ""), "14*4000*7*9*2*3*29*2*8*10*1*1");
    store().setStringForKey(LayerMergeOrder::kKeyDatas, "14*4000*7*9*2*3*3*2*99*7*4*2*3*2*3*7*4*2");
    // The middle order asks for type 99 and is dropped alone; the orders on either side of it are
    // still read.
    EXPECT_EQ(LayerMergeOrder::parse(store().getStringForKey(LayerMergeOrder::kKeyDatas, "")).size(), 2u);
}

// Delivery against a board and a storage given as item counts.
struct Owned {
    // Keyed by (type, level) with the number of such items as the value. take leaves an entry at 0
    // instead of erasing it, so compare totals, not keys.
    std::map<std::pair<int, int>, int> board, storage;
    // giveBack does not shorten this list, so after a failed delivery it can still name an item
    // that was returned.
    std::vector<std::pair<int, int>> taken;
    bool staleB = false;  // the second item has gone since the list was made

    // Turns the counts into one entry per item, so two of (7,9) become two entries. It ignores
    // staleB, which lets the list promise an item that take then refuses.
    std::vector<MergeOwnedItem> list() const {
        std::vector<MergeOwnedItem> items;
        for (const auto& part : {board, storage})
            for (const auto& [key, n] : part)
                for (int i = 0; i < n; ++i) items.push_back({key.first, key.second, 1});
        return items;
    }
    // Both callbacks capture this, so the Owned object must stay alive and in place while the
    // returned Takers is in use.
    LayerMergeOrder::Takers takers() {
        LayerMergeOrder::Takers t;
        t.take = [this](int type, int level) {
            // Level 6 separates the two items of an order: in threeOrders the first items have
            // levels 7 to 10, the second ones 1 to 3.
            if (staleB && level < 6) return false;
            // Pointers, so the decrement reaches the members themselves. The storage is searched
            // only when the board has none left.
            for (auto* part : {&board, &storage}) {
                auto it = part->find({type, level});
                if (it != part->end() && it->second > 0) {
                    --it->second;
                    taken.push_back({type, level});
                    return true;
                }
            }
            return false;
        };
        // The item goes to the board even if it came from storage, so a failed delivery may move
        // it but must not change the total.
        t.giveBack = [this](int type, int level) { ++board[{type, level}]; };
        return t;
    }
};

TEST(MergeOrders, DeliveryOverBoardAndStorageContents) {
    struct Case {
        const char* name;
        std::map<std::pair<int, int>, int> board, storage;
        // freeCells is handed to deliver as it stands and is not worked out from the board given
        // in the case.
        int slot, freeCells;
        bool staleB;
        MergeOrderOutcome outcome;
        int coins, boosters;
    };
    // Two of (7,9) do not make up for a missing (2,3), two stones do not fit into one free cell,
    // and slot 5 lies past the three orders and reads as not ready.
    const std::vector<Case> cases = {
        {"both on the board",
         {{{7, 9}, 1}, {{2, 3}, 1}},
         {},
         0,
         10,
         false,
         MergeOrderOutcome::Delivered,
         4000,
         0},
        {"one in storage", {{{7, 9}, 1}}, {{{2, 3}, 1}}, 0, 10, false, MergeOrderOutcome::Delivered, 4000, 0},
        {"both in storage", {}, {{{3, 7}, 1}, {{4, 2}, 1}}, 2, 10, false, MergeOrderOutcome::Delivered, 0, 2},
        {"one missing", {{{7, 9}, 2}}, {}, 0, 10, false, MergeOrderOutcome::NotReady, 0, 0},
        {"stones without room",
         {{{8, 10}, 1}, {{1, 1}, 1}},
         {},
         1,
         1,
         false,
         MergeOrderOutcome::NoRoom,
         0,
         0},
        {"second item gone", {{{7, 9}, 1}, {{2, 3}, 1}}, {}, 0, 10, true, MergeOrderOutcome::Failed, 0, 0},
        {"no such order", {{{7, 9}, 1}, {{2, 3}, 1}}, {}, 5, 10, false, MergeOrderOutcome::NotReady, 0, 0},
    };
    for (const Case& c : cases) {
        qbtest::Harness harness;
        LayerMergeOrder::datas = threeOrders();
        Owned owned;
        owned.board = c.board;
        owned.storage = c.storage;
        owned.staleB = c.staleB;
        // Copied before deliver runs, as the callbacks change owned in place.
        const auto before = std::make_pair(owned.board, owned.storage);
        // Balances are compared as differences, so the cases do not depend on what a fresh harness
        // starts with.
        const int coins = qb::ItemCoins::count(), boosters = qb::Inventory::getCount(3);
        // With staleB set the list still shows both items, so the order looks ready until take
        // refuses (2,3). If (7,9) was taken by then, giveBack has to return it.
        const MergeOrderOutcome outcome =
            LayerMergeOrder::deliver(c.slot, owned.list(), c.freeCells, owned.takers(), nullptr);
        EXPECT_EQ(outcome, c.outcome) << c.name;
        EXPECT_EQ(qb::ItemCoins::count() - coins, c.coins) << c.name;
        EXPECT_EQ(qb::Inventory::getCount(3) - boosters, c.boosters) << c.name;
        if (outcome == MergeOrderOutcome::Delivered) {
            EXPECT_EQ(owned.taken.size(), 2u) << c.name;
        } else {
            // Nothing kept back: an item taken before the failure is on the board again.
            int left = 0, had = 0;
            for (const auto& [k, n] : owned.board) left += n;
            for (const auto& [k, n] : owned.storage) left += n;
            for (const auto& [k, n] : before.first) had += n;
            for (const auto& [k, n] : before.second) had += n;
            EXPECT_EQ(left, had) << c.name;
        }
        EXPECT_EQ(LayerMergeOrder::datas.size(), 3u) << "orders stay open";
    }
}

// The merge screen's board with the given items and the three orders, orders open from the collection.
struct OrderFixture {
    // Declared first, so it is built before the other members and destroyed after them.
    qbtest::Harness harness;
    qb::LayerMergeBoard* board = nullptr;
    qb::ItemOrderIcon* icon = nullptr;

    // The plate and the orders go into the store before the board is created, because the board
    // takes its items from there. The frame at the end lets the new nodes run once before a test
    // uses them.
    explicit OrderFixture(const MergePlate& plate) {
        qb::LayerMergeSet::setUnlocked(1, 7, true);
        store().setStringForKey(qb::LayerMergeBoard::kKeyPlate, plate.serialize());
        storeOrders(threeOrders());
        board = qb::LayerMergeBoard::create();
        harness.scene()->addChild(board);
        auto* place = eng::Node::create();
        harness.scene()->addChild(place);
        icon = qb::ItemOrderIcon::create();
        icon->setRootNode(place, harness.scene());
        harness.frames(1);
    }
    // Returns null when the scene has no child of that name. The cast is unchecked, so the name
    // must belong to a LayerMergeOrder.
    LayerMergeOrder* openOrders() {
        icon->open();
        harness.frames(1);
        return static_cast<LayerMergeOrder*>(harness.scene()->getChildByName(LayerMergeOrder::kName));
    }
    // Reads the live board, not the stored plate, so a test has to look at the store separately to
    // prove that a change was saved.
    int count(int type, int level) const { return qbtest::countOnPlate(board->snapshot(), type, level); }
};

// Two pairs on the board pay for two deliveries, 4000 and then 8000 coins in total. The third tap
// finds neither item, pays nothing and closes the screen.
TEST(MergeOrderScreen, DeliversTwiceWhileTheBoardHoldsBothAndPaysAtOnce) {
    OrderFixture f(qbtest::plateOf({{7, 9}, {7, 9}, {2, 3}, {2, 3}, {5, 5}}));
    EXPECT_FALSE(f.icon->isLocked());
    EXPECT_TRUE(f.icon->showsReady());
    LayerMergeOrder* orders = f.openOrders();
    ASSERT_NE(orders, nullptr);
    const int coins = qb::ItemCoins::count();
    orders->onOrderTapped(0);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 4000) << "credited at the delivery, before any flight";
    EXPECT_EQ(f.count(7, 9), 1);
    EXPECT_EQ(f.count(2, 3), 1);
    // Compared straight after the tap with no frame in between, so the removal of the items must
    // already be stored.
    EXPECT_EQ(store().getStringForKey(qb::LayerMergeBoard::kKeyPlate, ""), f.board->snapshot().serialize());
    orders->onOrderTapped(0);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 8000);
    EXPECT_FALSE(f.icon->showsReady()) << "the icon recounted on the board's change";
    orders->onOrderTapped(0);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 8000);
    f.harness.step(0.5);
    EXPECT_EQ(f.harness.scene()->getChildByName(LayerMergeOrder::kName), nullptr)
        << "an order not ready sends the player back to the board";
}

TEST(MergeOrderScreen, StonesAreSavedWithThePlateAndWaitForRoom) {
    // Exactly two free cells: the order's two stones fit, both items go.
    std::vector<std::pair<int, int>> items(57, {5, 1});
    items[0] = {8, 10};
    items[1] = {1, 1};
    OrderFixture f(qbtest::plateOf(items));
    ASSERT_EQ(f.board->snapshot().freeCellCount(), 2);
    // Two items leave and two stones arrive, so two cells are free again afterwards; the loop
    // below fills them.
    f.openOrders()->onOrderTapped(1);
    EXPECT_EQ(f.count(qb::MergeItemTables::kMagicStone, 1), 2);
    const std::optional<MergePlate> saved =
        MergePlate::parse(store().getStringForKey(qb::LayerMergeBoard::kKeyPlate, ""));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, f.board->snapshot()) << "the stones are in the stored plate";
    EXPECT_TRUE(LayerMergeOrder::pendingStones().empty());

    // Stones owed to a full board wait, then land once a cell frees up.
    store().setStringForKey(LayerMergeOrder::kKeyStones, "2*3");
    while (f.board->hasFreeCells(1)) f.board->addItem(5, 1);
    // Saving gives owed stones a chance to land, but on a full board both must stay in the list.
    f.board->savePlate();
    EXPECT_EQ(LayerMergeOrder::pendingStones(), (std::vector<int>{2, 3}));
    // One freed cell takes one stone, the first in the list: level 2 lands and level 3 stays owed.
    f.board->removeItem(5, 1);
    EXPECT_EQ(f.count(qb::MergeItemTables::kMagicStone, 2), 1);
    EXPECT_EQ(LayerMergeOrder::pendingStones(), (std::vector<int>{3}));
}

TEST(MergeOrderScreen, NewOrdersCostFiveHundredCoins) {
    OrderFixture f(qbtest::plateOf({{5, 5}}));
    LayerMergeOrder* orders = f.openOrders();
    // Adds the difference to the present balance, which makes it exactly 500 whatever the harness
    // began with.
    qb::ItemCoins::addCoins(500 - qb::ItemCoins::count());
    const int end = qb::getStoredInt(LayerMergeOrder::kKeyEnd, 0);
    orders->buyNewOrders();
    EXPECT_EQ(qb::ItemCoins::count(), 0);
    // The lists cannot match by chance: with only (1,7) seen, a new slot 0 asks for type 1 at
    // level 7, where threeOrders has type 7 at level 9.
    EXPECT_NE(LayerMergeOrder::serialize(LayerMergeOrder::datas), LayerMergeOrder::serialize(threeOrders()));
    EXPECT_EQ(qb::getStoredInt(LayerMergeOrder::kKeyEnd, 0), end) << "the window keeps running";
    const std::string drawn = LayerMergeOrder::serialize(LayerMergeOrder::datas);
    orders->buyNewOrders();
    EXPECT_EQ(LayerMergeOrder::serialize(LayerMergeOrder::datas), drawn) << "no coins, no new orders";
    f.harness.frames(1);
    EXPECT_NE(f.harness.scene()->getChildByName(qb::LayerMergeStore::kName), nullptr)
        << "short coins open the merge store";
}

TEST(MergeOrderScreen, AnItemKeptOnlyInStorageIsTakenFromStorage) {
    OrderFixture f(qbtest::plateOf({{7, 9}, {5, 5}}));
    ASSERT_TRUE(qb::LayerMergeStorage::addItem(2, 3));
    f.board->savePlate();  // as a drop on the crate does, which empties the item's cell
    LayerMergeOrder* orders = f.openOrders();
    ASSERT_NE(orders, nullptr);
    const int coins = qb::ItemCoins::count();
    orders->onOrderTapped(0);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 4000);
    EXPECT_EQ(f.count(7, 9), 0);
    // appendOwnedItems adds to the vector it is given, so the vector must start empty for the
    // check below to mean that nothing is stored.
    std::vector<qb::MergeOwnedItem> stored;
    qb::LayerMergeStorage::appendOwnedItems(stored);
    EXPECT_TRUE(stored.empty()) << "the stored item went to the order";
}

TEST(MergeOrderScreen, AnOrderPaidWithAStoredItemIsNotOfferedAgain) {
    // Two chairs on the board, the coconut only in storage: one delivery, then the order waits.
    OrderFixture f(qbtest::plateOf({{7, 9}, {7, 9}, {5, 5}}));
    ASSERT_TRUE(qb::LayerMergeStorage::addItem(2, 3));
    f.board->savePlate();
    LayerMergeOrder* orders = f.openOrders();
    ASSERT_NE(orders, nullptr);
    // Readiness counts board and storage together, so the order is ready although (2,3) lies only
    // in storage.
    ASSERT_TRUE(LayerMergeOrder::datas[0].deliverable());
    const int coins = qb::ItemCoins::count();
    orders->onOrderTapped(0);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 4000);
    EXPECT_FALSE(LayerMergeOrder::datas[0].deliverable()) << "the stored coconut went to the order";
    EXPECT_FALSE(f.icon->showsReady());
    // One (7,9) is left but no (2,3), so this tap must neither pay nor take the remaining chair.
    orders->onOrderTapped(0);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 4000);
    EXPECT_EQ(f.count(7, 9), 1) << "the chair left stays on the board";
}

TEST(MergeOrderScreen, AnOrderRewardSurvivesAKillDuringItsFlight) {
    // The lambda plays up to the kill, and the directory that comes back holds its store. It
    // builds the scene by hand because it is given a Harness, while OrderFixture would make its
    // own.
    const std::string dir = qbtest::runAndKill([&](qbtest::Harness& harness) {
        qb::LayerMergeSet::setUnlocked(1, 7, true);
        store().setStringForKey(qb::LayerMergeBoard::kKeyPlate,
                                qbtest::plateOf({{3, 7}, {4, 2}}).serialize());
        storeOrders(threeOrders());
        auto* board = qb::LayerMergeBoard::create();
        harness.scene()->addChild(board);
        auto* place = eng::Node::create();
        harness.scene()->addChild(place);
        auto* icon = qb::ItemOrderIcon::create();
        icon->setRootNode(place, harness.scene());
        icon->open();
        harness.frames(1);
        // Slot 2 asks for (3,7) and (4,2), the only items on this plate, and pays two of booster
        // 3.
        static_cast<LayerMergeOrder*>(harness.scene()->getChildByName(LayerMergeOrder::kName))
            ->onOrderTapped(2);
        harness.step(0.3);  // the booster icon is still on its way
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    // Read before reopenStore brings in the data of the killed run, so it is the starting count,
    // and the reward must show as exactly two more.
    const int fresh = qb::Inventory::getCount(3);
    qbtest::reopenStore(dir);
    EXPECT_EQ(qb::Inventory::getCount(3), fresh + 2);
    const std::optional<MergePlate> plate =
        MergePlate::parse(store().getStringForKey(qb::LayerMergeBoard::kKeyPlate, ""));
    ASSERT_TRUE(plate.has_value());
    EXPECT_EQ(plate->itemCount(), 0) << "both items handed in";
    std::filesystem::remove_all(dir);
}

}  // namespace
