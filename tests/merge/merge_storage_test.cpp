/*
 * Covers the merge storage: its slots, their prices, dragging items in from the board, taking them
 * out and buying more room. The slots are static lists in LayerMergeStorage, backed by one string
 * of type and level pairs plus a separate slot count in the key-value store. An item moves between
 * the saved plate and this string, and the board's itemDatas counts it as owned in either place.
 * The tests check the stored text as well as the live objects, since a restart sees nothing but
 * the text. Values written straight to the store need a reload before the static lists show them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/item_coins.h"
#include "core/localisation.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/scene.h"
#include "harness.h"
#include "killed_child.h"
#include "level/layer_guide.h"
#include "merge/item_blue_chest.h"
#include "merge/item_button_storage.h"
#include "merge/item_merge_storage_slot.h"
#include "merge/item_tips.h"
#include "merge/layer_merge_board.h"
#include "merge/layer_merge_storage.h"
#include "merge/merge_plate.h"
#include "merge/node_merge_item.h"
#include "merge/scene_merge.h"

namespace {

using qb::LayerMergeBoard;
using qb::LayerMergeStorage;
using qb::MergeCellItem;
using qb::MergeOwnedItem;
using qb::MergePlate;

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }
std::string storedSlots() { return store().getStringForKey(LayerMergeStorage::kKeySlots, ""); }
// Writes both keys directly, past LayerMergeStorage, so that damaged or oversized data can be set
// up. The static lists do not follow by themselves.
void setSlots(const std::string& text, int count) {
    store().setStringForKey(LayerMergeStorage::kKeySlots, text);
    store().setIntegerForKey(LayerMergeStorage::kKeyCount, count);
}
// Reloads first, so the result reflects the stored text and not what an earlier call left in the
// static lists. types and levels run in parallel: entry i of both describes slot i.
std::vector<std::pair<int, int>> slots() {
    LayerMergeStorage::reload();
    std::vector<std::pair<int, int>> out;
    for (size_t i = 0; i < LayerMergeStorage::types.size(); ++i)
        out.emplace_back(LayerMergeStorage::types[i], LayerMergeStorage::levels[i]);
    return out;
}

// The merge screen open on the running scene with a given plate (every other cell empty).
struct ScreenFixture {
    qbtest::Harness harness;
    qb::SceneMerge* screen = nullptr;
    // The plate has to be in the store before the screen is created, because the board takes its
    // items from there.
    explicit ScreenFixture(const MergePlate& plate) {
        store().setStringForKey(LayerMergeBoard::kKeyPlate, plate.serialize());
        screen = qb::SceneMerge::create();
        harness.scene()->addChild(screen, 0, qb::SceneMerge::kName);
        harness.frames(1);
    }
    LayerMergeBoard* board() const { return screen->board(); }
    qb::ItemButtonStorage* button() const {
        return static_cast<qb::ItemButtonStorage*>(screen->getChildByName(qb::ItemButtonStorage::kName));
    }
    // Drag positions are given in world space, while the button's own position is relative to its
    // parent.
    eng::Vec2 buttonPoint() const {
        return button()->getParent()->convertToWorldSpace(button()->getPosition());
    }
    // Opens the popup by a real tap and gives it 0.4 seconds. The result is null if no popup
    // appeared, so callers check it before use.
    LayerMergeStorage* openStorage() {
        harness.tap(button());
        harness.step(0.4);
        return static_cast<LayerMergeStorage*>(screen->getChildByName(LayerMergeStorage::kName));
    }
};

// Indexes run along the first row, so index 1 is the cell at column 1, row 0. Cells not named stay
// empty.
MergePlate plateWith(std::initializer_list<std::pair<int, MergeCellItem>> items) {
    MergePlate plate;
    for (const auto& [index, item] : items) plate.atIndex(index) = item;
    return plate;
}

// addItem returns false once no cell is free, and that ends the loop. The plate is then full
// whatever its size.
MergePlate fullPlate() {
    MergePlate plate;
    while (plate.addItem(3, 1)) {
    }
    return plate;
}

TEST(MergeStorage, ReadsPadsAndKeepsTheStoredSlots) {
    struct Case {
        const char* stored;
        int count;
        std::vector<std::pair<int, int>> slots;
    };
    // The text is read as pairs of type and level and padded with {0, 0} up to the slot count. A
    // lone number at the end is dropped. A pair that makes no sense becomes {0, 0} in its place,
    // so later pairs do not move: 15*3 is still the fifth.
    const std::vector<Case> cases = {
        {"", 3, {{0, 0}, {0, 0}, {0, 0}}},
        {"1*2*0*0*2*5", 3, {{1, 2}, {0, 0}, {2, 5}}},
        {"1*2", 4, {{1, 2}, {0, 0}, {0, 0}, {0, 0}}},
        {"1*2*3", 3, {{1, 2}, {0, 0}, {0, 0}}},
        // More pairs than slots: the extras stay in the lists.
        {"1*1*2*2*3*3*4*4*5*5", 3, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        // A damaged store: an unknown type, a level above the line's top, text, an empty piece.
        {"99*3*1*50*x*y*2**15*3", 3, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {15, 3}}},
        {"-4*2*7*0", 3, {{0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        // A new harness for each case keeps the lists and the store of one case out of the next.
        qbtest::Harness harness;
        setSlots(c.stored, c.count);
        EXPECT_EQ(slots(), c.slots) << '"' << c.stored << '"';
    }

    qbtest::Harness harness;
    // Four pairs with a count of three: the fourth is kept in the text, but it is neither owned
    // nor removable. It must survive a write caused by another slot.
    setSlots("1*1*2*2*3*3*4*4", 3);
    std::vector<MergeOwnedItem> owned;
    LayerMergeStorage::appendOwnedItems(owned);
    EXPECT_EQ(owned, (std::vector<MergeOwnedItem>{{1, 1, 1}, {2, 2, 1}, {3, 3, 1}}))
        << "a pair past the slot count is never used";
    LayerMergeStorage::removeAt(1);
    EXPECT_EQ(storedSlots(), "1*1*0*0*3*3*4*4") << "written back with the extra pair";
    EXPECT_FALSE(LayerMergeStorage::removeItem(4, 4)) << "the extra pair cannot be taken either";
}

TEST(MergeStorage, SlotPricesAndTheCountWithinThreeToAHundred) {
    struct Case {
        int index, price;
    };
    // Index 3 is the first slot for sale, since three are owned from the start, and the index is
    // also the number of slots owned before the purchase. Prices do not simply rise: index 24
    // costs 5000000 and index 25 only 2000000.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{3, 100}, Case{4, 500}, Case{5, 1500}, Case{6, 6000},
                         Case{17, 500000}, Case{18, 1000000}, Case{24, 5000000}, Case{25, 2000000},
                         Case{31, 10000000}, Case{32, 3000000}, Case{99, 36000000}})
        EXPECT_EQ(LayerMergeStorage::slotPrice(c.index), c.price) << c.index;

    qbtest::Harness harness;
    int posted = 0;
    eng::Node* owner = eng::Node::create();
    owner->retain();
    eng::NotificationCenter::getInstance()->addObserver(owner, LayerMergeStorage::kCountChanged,
                                                        [&posted] { ++posted; });
    EXPECT_EQ(LayerMergeStorage::getSlotCount(), 3);
    // A negative amount cannot take slots below three, and 200 more stops at a hundred. The
    // notification is sent for each of the three calls, even where the count stays the same.
    LayerMergeStorage::addSlots(-5);
    EXPECT_EQ(LayerMergeStorage::getSlotCount(), 3);
    LayerMergeStorage::addSlots(200);
    EXPECT_EQ(LayerMergeStorage::getSlotCount(), 100);
    LayerMergeStorage::addSlots(1);
    EXPECT_EQ(LayerMergeStorage::getSlotCount(), 100);
    EXPECT_EQ(posted, 3);
    // Written past addSlots, so this shows that the range is also applied when the count is read.
    store().setIntegerForKey(LayerMergeStorage::kKeyCount, 5000);
    EXPECT_EQ(LayerMergeStorage::getSlotCount(), 100) << "a damaged count is kept in range";
    eng::NotificationCenter::getInstance()->removeAllObservers(owner);
    owner->release();
}

TEST(MergeStorage, ItemsGoIntoTheFirstFreeSlotBelowTheCount) {
    qbtest::Harness harness;
    // The slots go from 1*2, 2*5 to an empty first slot, then 4*3 fills that gap and 6*6 takes the
    // third. With three slots in use the next item is refused and the text stays as it was.
    EXPECT_TRUE(LayerMergeStorage::addItem(1, 2));
    EXPECT_TRUE(LayerMergeStorage::addItem(2, 5));
    EXPECT_TRUE(LayerMergeStorage::removeItem(1, 2));
    EXPECT_TRUE(LayerMergeStorage::addItem(4, 3)) << "fills the emptied first slot";
    EXPECT_TRUE(LayerMergeStorage::addItem(6, 6));
    EXPECT_EQ(storedSlots(), "4*3*2*5*6*6");
    EXPECT_FALSE(LayerMergeStorage::hasSpace());
    EXPECT_FALSE(LayerMergeStorage::addItem(7, 1));
    EXPECT_EQ(storedSlots(), "4*3*2*5*6*6");
    EXPECT_FALSE(LayerMergeStorage::removeItem(1, 2));
    LayerMergeStorage::removeAt(7);
    EXPECT_EQ(storedSlots(), "4*3*2*5*6*6") << "an index past the count changes nothing";
    std::vector<std::pair<int, int>> seen;
    // The callback gets one call per filled slot, in slot order.
    LayerMergeStorage::collectNeededItems([&seen](int t, int l) { seen.emplace_back(t, l); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{4, 3}, {2, 5}, {6, 6}}));
}

TEST(MergeStorage, DroppingOnTheButtonStoresTheItemAndFullStorageSendsItBack) {
    ScreenFixture f(plateWith({{0, {2, 4}}, {1, {5, 3}}, {2, {7, 2}}, {3, {1, 1}}}));
    LayerMergeBoard* board = f.board();
    const eng::Vec2 at = f.buttonPoint();

    // The offset (60, -60) is about 85 points away in a straight line and still counts as over the
    // button, while (75, 0) does not: the reach is measured along each axis.
    board->onItemMoved(board->itemAt(0, 0), at + eng::Vec2(60, -60));
    EXPECT_EQ(f.button()->hover(), qb::ItemButtonStorage::Hover::Free);
    board->onItemMoved(board->itemAt(0, 0), at + eng::Vec2(75, 0));
    EXPECT_EQ(f.button()->hover(), qb::ItemButtonStorage::Hover::None) << "70 points away is outside";

    // Three drops use up the three starting slots, in the order of the cells. The fourth item
    // below then meets a full storage.
    for (int c = 0; c < 3; ++c) board->onItemDropped(board->itemAt(c, 0), at + eng::Vec2(10, 10));
    EXPECT_EQ(storedSlots(), "2*4*5*3*7*2");
    EXPECT_TRUE(board->itemAt(0, 0)->isEmpty());
    const auto plate = MergePlate::parse(store().getStringForKey(LayerMergeBoard::kKeyPlate, ""));
    ASSERT_TRUE(plate.has_value());
    EXPECT_EQ(plate->itemCount(), 1) << "stored items leave the saved plate";
    // The list joins the item left on the board with the three stored ones, so moving an item into
    // storage does not make it look lost.
    EXPECT_EQ(LayerMergeBoard::itemDatas,
              (std::vector<MergeOwnedItem>{{1, 1, 1}, {2, 4, 1}, {5, 3, 1}, {7, 2, 1}}))
        << "stored items still count as owned";

    board->onItemMoved(board->itemAt(3, 0), at);
    EXPECT_EQ(f.button()->hover(), qb::ItemButtonStorage::Hover::Full);
    board->onItemDropped(board->itemAt(3, 0), at);
    // The refused item travels back to its cell, so the cell is checked after the move has had
    // time to end.
    f.harness.step(0.7);
    EXPECT_EQ(board->itemAt(3, 0)->content(), (MergeCellItem{1, 1})) << "back on its cell";
    EXPECT_EQ(qb::ItemTips::contentString, qb::getStringById(424));
    EXPECT_EQ(storedSlots(), "2*4*5*3*7*2");
}

TEST(MergeStorage, TakingOutPlacesTheItemAndAFullBoardKeepsIt) {
    {
        // The block ends the first fixture, and with it its harness, before the second one is
        // built.
        ScreenFixture f(plateWith({{0, {2, 4}}}));
        // The item is added before the popup opens, so the popup finds it in slot 0.
        LayerMergeStorage::addItem(9, 6);
        LayerMergeStorage* popup = f.openStorage();
        ASSERT_NE(popup, nullptr);
        popup->takeOut(0);
        EXPECT_EQ(storedSlots(), "0*0*0*0*0*0");
        EXPECT_EQ(f.board()->itemAt(1, 0)->content(), (MergeCellItem{9, 6})) << "the first free cell";
        const auto plate = MergePlate::parse(store().getStringForKey(LayerMergeBoard::kKeyPlate, ""));
        ASSERT_TRUE(plate.has_value());
        EXPECT_EQ(plate->at(1, 0), (MergeCellItem{9, 6})) << "saved with the plate";
        // Slot 0 is empty by now. A second call must not place the item again, so the board still
        // holds two items.
        popup->takeOut(0);
        EXPECT_EQ(f.board()->snapshot().itemCount(), 2) << "an empty slot gives nothing";
    }
    ScreenFixture f(fullPlate());
    LayerMergeStorage::addItem(9, 6);
    LayerMergeStorage* popup = f.openStorage();
    ASSERT_NE(popup, nullptr);
    // With no free cell the item has to stay in its slot, because clearing the slot first would
    // lose it. The player gets a tip instead.
    popup->takeOut(0);
    EXPECT_EQ(qb::ItemTips::contentString, qb::getStringById(423));
    EXPECT_EQ(storedSlots(), "9*6*0*0*0*0");
}

TEST(MergeStorage, SlotsAreBoughtForCoinsUpToAHundredThenTheBuySlotIsGone) {
    ScreenFixture f(MergePlate{});
    LayerMergeStorage* popup = f.openStorage();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->slotNode(3), nullptr) << "three slots and the buy slot";
    EXPECT_TRUE(popup->slotNode(3)->isVisible());

    qb::ItemCoins::addCoins(-qb::ItemCoins::count());
    // One coin less than the price of 100 for slot 3. The purchase has to fail as a whole: no
    // slot, no payment.
    qb::ItemCoins::addCoins(99);
    popup->buySlot(3);
    EXPECT_EQ(LayerMergeStorage::getSlotCount(), 3);
    EXPECT_EQ(qb::ItemCoins::count(), 99) << "nothing paid";
    EXPECT_NE(f.screen->getChildByName("LayerMergeStore"), nullptr) << "short of coins: the merge store";

    qb::ItemCoins::addCoins(1);
    // There is enough money now, so the refusal can only come from the index: slot 2 is already
    // owned. The buy slot is the one whose index equals the slot count.
    popup->buySlot(2);
    EXPECT_EQ(LayerMergeStorage::getSlotCount(), 3) << "only the buy slot sells";
    popup->buySlot(3);
    EXPECT_EQ(LayerMergeStorage::getSlotCount(), 4);
    EXPECT_EQ(qb::ItemCoins::count(), 0);
    EXPECT_NE(popup->slotNode(4), nullptr) << "the popup drew the new buy slot";

    store().setIntegerForKey(LayerMergeStorage::kKeyCount, 99);
    qb::ItemCoins::addCoins(LayerMergeStorage::slotPrice(99) + 500);
    // The count was written behind the popup's back. Adding zero slots changes nothing but sends
    // kCountChanged, which gives the open popup the occasion to redraw.
    LayerMergeStorage::addSlots(0);
    popup->buySlot(99);
    EXPECT_EQ(LayerMergeStorage::getSlotCount(), 100);
    EXPECT_EQ(qb::ItemCoins::count(), 500);
    EXPECT_TRUE(popup->slotNode(99)->isVisible());
    // Either form is accepted: the node may be missing or merely hidden.
    EXPECT_TRUE(popup->slotNode(100) == nullptr || !popup->slotNode(100)->isVisible())
        << "no buy slot once a hundred are owned";
    popup->buySlot(100);
    EXPECT_EQ(qb::ItemCoins::count(), 500) << "nothing to pay for at the cap";
}

TEST(MergeStorage, AChestWithoutRoomPointsTheStorageGuideAtTheButton) {
    ScreenFixture f(fullPlate());
    qb::LayerGuide* guide = qb::LayerGuide::create();
    // The guide layer is put in the scene before the tap, since the tap is what makes it show.
    f.harness.scene()->addChild(guide, 20);
    const int chests = qb::ItemBlueChest::count(0);
    f.harness.tapAt(eng::Vec2(46 + 531, 150 + 115));
    EXPECT_EQ(qb::ItemTips::contentString, qb::getStringById(446));
    EXPECT_EQ(qb::ItemBlueChest::count(0), chests) << "the chest stays";
    EXPECT_EQ(store().getIntegerForKey("merge_storage_guide", 0), 1) << "the guide was shown at the storage";
}

TEST(MergeStorage, AWipedWindowLeavesNothingStoredCountedAsOwned) {
    ScreenFixture f(plateWith({{0, {2, 4}}}));
    LayerMergeStorage::addItem(5, 5);
    // savePlate also rebuilds itemDatas from board and storage, so it is called again after the
    // reset. Without that second call the list would still hold the wiped item.
    f.board()->savePlate();
    EXPECT_EQ(LayerMergeBoard::itemDatas.size(), 2u);
    LayerMergeStorage::reset();
    f.board()->savePlate();
    EXPECT_EQ(LayerMergeBoard::itemDatas, (std::vector<MergeOwnedItem>{{2, 4, 1}}));
    EXPECT_EQ(LayerMergeStorage::getSlotCount(), 3) << "the slot count stays";
}

TEST(MergeStorage, AKillRightAfterStoringKeepsTheItemInExactlyOnePlace) {
    const MergePlate plate = plateWith({{0, {6, 7}}, {1, {2, 2}}});
    const std::string dir = qbtest::runAndKill([&](qbtest::Harness& harness) {
        store().setStringForKey(LayerMergeBoard::kKeyPlate, plate.serialize());
        qb::SceneMerge* screen = qb::SceneMerge::create();
        harness.scene()->addChild(screen, 0, qb::SceneMerge::kName);
        harness.frames(1);
        eng::Node* button = screen->getChildByName(qb::ItemButtonStorage::kName);
        screen->board()->onItemDropped(screen->board()->itemAt(0, 0),
                                       button->getParent()->convertToWorldSpace(button->getPosition()));
        // Three frames are far too few for the picture to finish, so the process dies in
        // mid-animation. Storage text and plate must both have been written at the drop itself, or
        // the item would come back twice or not at all.
        harness.frames(3);  // mid-shrink of the stored item's picture
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    qbtest::reopenStore(dir);
    EXPECT_EQ(slots(), (std::vector<std::pair<int, int>>{{6, 7}, {0, 0}, {0, 0}}));
    const auto back = MergePlate::parse(store().getStringForKey(LayerMergeBoard::kKeyPlate, ""));
    ASSERT_TRUE(back.has_value());
    // The moved item is gone from its cell and its neighbour is untouched, which completes the
    // check that it exists in one place.
    EXPECT_TRUE(back->at(0, 0).empty());
    EXPECT_EQ(back->at(1, 0), (MergeCellItem{2, 2}));
    std::filesystem::remove_all(dir);
}

}  // namespace
