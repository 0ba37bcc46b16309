/*
 * Plays drops, bubbles, chests, sales and event windows on a merge board in a running test scene,
 * and compares the cells with the plate string kept in the key-value store. Most tests describe a
 * small MergePlate, which BoardFixture stores before it creates the board, so each begins from a
 * known layout. Drops then go to onItemDropped() directly or as touches, and a time step lets the
 * outcome settle before the cells are read. The kill tests act inside runAndKill() and reopen the
 * directory it returns, so they see just what had been saved by then. The store,
 * LayerMergeBoard::instance, itemDatas and the bubble timers are static state that the tests read
 * beside the board itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/level_config.h"
#include "core/game_clock.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/scene.h"
#include "harness.h"
#include "killed_child.h"
#include "merge/item_blue_chest.h"
#include "merge/item_button_storage.h"
#include "merge/item_merge_info_board.h"
#include "merge/layer_merge_board.h"
#include "merge/layer_merge_ticket_win.h"
#include "merge/merge_plate.h"
#include "merge/node_merge_item.h"
#include "merge/scene_merge.h"

namespace {

using qb::LayerMergeBoard;
using qb::MergeCellItem;
using qb::MergePlate;
using qb::NodeMergeItem;

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

// Reads the saved string without going through the board, so a test can tell what is persisted
// from what is merely shown.
std::string storedPlate() { return store().getStringForKey(LayerMergeBoard::kKeyPlate, ""); }

// A board on the running scene at the origin, so board and world coordinates agree.
struct BoardFixture {
    // Constructed before the constructor body runs, so the scene that open() adds to already
    // exists.
    qbtest::Harness harness;
    // Valid only between open() and close(). at() and drop() dereference it unchecked.
    LayerMergeBoard* board = nullptr;

    // The plate has to be in the store before open(), since the board takes its items from there.
    // Without a plate nothing is written, and the board lays out its own first items.
    explicit BoardFixture(const MergePlate* plate = nullptr) {
        if (plate) store().setStringForKey(LayerMergeBoard::kKeyPlate, plate->serialize());
        open();
    }
    // Can be called again after close(), and then loads what the previous board left in the store.
    // The one frame lets the new board settle before a test looks at it.
    void open() {
        board = LayerMergeBoard::create();
        harness.scene()->addChild(board);
        harness.frames(1);
    }
    // Writes nothing to the store itself, so whatever the next open() finds was saved by the
    // board.
    void close() {
        board->removeFromParent();
        board = nullptr;
        harness.frames(1);
    }
    NodeMergeItem* at(int c, int r) const { return board->itemAt(c, r); }
    // Hands the board the node now in (fc, fr) together with the position of cell (tc, tr), with
    // no touch events involved. The 0.7 s let the merge, swap or return movement end, so positions
    // can be compared afterwards.
    void drop(int fc, int fr, int tc, int tr) {
        board->onItemDropped(at(fc, fr), LayerMergeBoard::getPos(tc, tr));
        harness.step(0.7);
    }
};

// Each entry is {{column, row}, {type, level}}: {{1, 0}, {2, 3}} puts a type-2 item of level 3 in
// column 1 of row 0. Cells not named keep their default, and a cell named twice keeps the later
// item.
MergePlate plateWith(std::initializer_list<std::pair<std::pair<int, int>, MergeCellItem>> items) {
    MergePlate plate;
    for (const auto& [cell, item] : items) plate.at(cell.first, cell.second) = item;
    return plate;
}

// The stored string has to match right after opening, before any move, so laying out the first
// board must save it as well. Equal snapshots after reopening show that the second board was
// loaded and not laid out anew.
TEST(MergeBoard, FirstOpeningLaysOutAndSavesTheFirstBoardAndReopensTheSame) {
    BoardFixture f;
    const MergePlate first = f.board->snapshot();
    EXPECT_EQ(first.itemCount(), 35);
    EXPECT_EQ(storedPlate(), first.serialize());
    EXPECT_EQ(LayerMergeBoard::itemDatas.size(), 35u);
    EXPECT_EQ(LayerMergeBoard::instance, f.board);
    f.close();
    EXPECT_EQ(LayerMergeBoard::instance, nullptr);
    f.open();
    EXPECT_EQ(f.board->snapshot(), first) << "the same board after closing and reopening";

    // A stored plate of 125 characters counts as none: a new first board replaces it.
    f.close();
    store().setStringForKey(LayerMergeBoard::kKeyPlate, std::string(125, '0'));
    f.open();
    EXPECT_EQ(f.board->snapshot().itemCount(), 35);
}

// The drops build on one another and cannot be reordered. The chair made at (1, 0) is swapped to
// (2, 0), and that same chair is later refused by the reserved cell.
TEST(MergeBoard, DropsMergeSwapCopyAndSnapBack) {
    const MergePlate plate = plateWith({{{0, 0}, {2, 3}},
                                        {{1, 0}, {2, 3}},
                                        {{2, 0}, {5, 4}},
                                        {{3, 0}, {15, 1}},
                                        {{4, 0}, {9, 8}},
                                        {{0, 1}, {8, 14}},
                                        {{1, 1}, {8, 14}}});
    BoardFixture f(&plate);

    f.drop(0, 0, 1, 0);
    EXPECT_TRUE(f.at(0, 0)->isEmpty());
    EXPECT_EQ(f.at(1, 0)->content(), (MergeCellItem{2, 4})) << "two chairs of level 3 make one of level 4";
    EXPECT_EQ(f.board->selectedColumn(), 1);

    f.drop(1, 0, 2, 0);
    EXPECT_EQ(f.at(1, 0)->content(), (MergeCellItem{5, 4}));
    EXPECT_EQ(f.at(2, 0)->content(), (MergeCellItem{2, 4})) << "different items swap";

    // The stone is used up: its own cell takes on {9, 8} while the target keeps its item, so the
    // number of items stays the same.
    f.drop(3, 0, 4, 0);
    EXPECT_EQ(f.at(3, 0)->content(), (MergeCellItem{9, 8})) << "a level-1 stone copies a level-8 item";
    EXPECT_EQ(f.at(4, 0)->content(), (MergeCellItem{9, 8}));

    // Two tasty items at their top with 8 lines open: refused, both stay.
    f.drop(0, 1, 1, 1);
    EXPECT_EQ(f.at(0, 1)->content(), (MergeCellItem{8, 14}));
    EXPECT_EQ(f.at(1, 1)->content(), (MergeCellItem{8, 14}));
    // Content alone would not show an item left lying at the drop point, so the node's position is
    // compared too.
    EXPECT_EQ(f.at(0, 1)->getPosition(), LayerMergeBoard::getPos(0, 1)) << "snapped back";

    // Onto a reserved cell: back home, own cell selected.
    f.drop(2, 0, 6, 8);
    EXPECT_EQ(f.at(2, 0)->content(), (MergeCellItem{2, 4}));
    EXPECT_TRUE(f.at(6, 8)->isEmpty());
    EXPECT_EQ(std::make_pair(f.board->selectedColumn(), f.board->selectedRow()), std::make_pair(2, 0));

    EXPECT_EQ(storedPlate(), f.board->snapshot().serialize()) << "every outcome is saved";
}

// The observer reads the store inside the callback. If the board posted before writing, it would
// see the plate from before the merge and differ from the snapshot.
TEST(MergeBoard, SavingWritesBeforeItPostsAndRebuildsHints) {
    const MergePlate plate = plateWith({{{0, 0}, {1, 2}}, {{1, 0}, {1, 2}}, {{2, 0}, {1, 2}}});
    BoardFixture f(&plate);
    std::string seen;
    eng::Node* observer = eng::Node::create();
    f.harness.scene()->addChild(observer);
    eng::NotificationCenter::getInstance()->addObserver(observer, LayerMergeBoard::kPlateChanged,
                                                        [&] { seen = storedPlate(); });
    // Three equal items give 3 * 2 = 6, so each pair is listed in both directions.
    ASSERT_EQ(f.board->hintPairs().size(), 6u);
    f.drop(0, 0, 1, 0);
    EXPECT_EQ(seen, f.board->snapshot().serialize()) << "observers read the new plate";
    EXPECT_TRUE(f.board->hintPairs().empty()) << "a level-3 and a level-2 sand make no pair";
}

// The bubbled copy is on the plate but not yet owned: itemCount() includes it and gives 2, while
// itemDatas holds just the merged sand.
TEST(MergeBubbles, MergeCopyBurstsAndLeavesThePlate) {
    // Two level-4 sand items make sand 5, a bonus pair: a bubbled copy lands on a free cell.
    const MergePlate plate = plateWith({{{0, 0}, {1, 4}}, {{1, 0}, {1, 4}}});
    BoardFixture f(&plate);
    f.drop(0, 0, 1, 0);
    const MergePlate after = f.board->snapshot();
    EXPECT_EQ(after.itemCount(), 2);
    // The test does not rely on which free cell the copy lands on, so it searches the plate. -1
    // means none was found, and the ASSERT stops there before atIndex() could be given a negative
    // index.
    int bubbled = -1;
    for (int i = 0; i < MergePlate::kCells; ++i)
        if (after.atIndex(i).inBubble) bubbled = i;
    ASSERT_GE(bubbled, 0);
    EXPECT_EQ(after.atIndex(bubbled), (MergeCellItem{1, 5, true}));
    EXPECT_EQ(LayerMergeBoard::itemDatas.size(), 1u) << "the bubbled copy is not owned";
    // Cells are numbered row by row with seven columns: index 16 is column 16 % 7 = 2, row 16 / 7
    // = 2.
    const int bc = bubbled % 7, br = bubbled / 7;
    EXPECT_EQ(std::make_pair(f.board->selectedColumn(), f.board->selectedRow()), std::make_pair(bc, br));
    EXPECT_FALSE(store().getStringForKey("merge_bubbles", "").empty());

    // Closed with time left and reopened: the bubble is back with its own timer.
    f.close();
    // The timer goes on while the board is closed: a bubble lasts 60 s, so 20 s away leave the 40
    // checked below.
    f.harness.advanceClock(20);
    f.open();
    EXPECT_TRUE(f.at(bc, br)->isInBubble());
    EXPECT_EQ(NodeMergeItem::bubbleSecondsLeft(bc, br), 40);

    // Not freed: it bursts, and the stored plate loses it too, so it never loads as an owned item.
    f.harness.advanceClock(41);
    f.harness.step(1.1);
    EXPECT_TRUE(f.at(bc, br)->isEmpty());
    // The copy was the selected item, so its burst must also clear the selection. Column -1 stands
    // for none.
    EXPECT_EQ(f.board->selectedColumn(), -1);
    f.close();
    f.open();
    EXPECT_TRUE(f.at(bc, br)->isEmpty());
    EXPECT_EQ(f.board->snapshot().itemCount(), 1);
}

TEST(MergeBubbles, FreeingKeepsTheItemAndADraggedBubbleTravels) {
    const MergePlate plate = plateWith({{{0, 0}, {1, 4}}, {{1, 0}, {1, 4}}});
    BoardFixture f(&plate);
    f.drop(0, 0, 1, 0);
    // A merge that yields a bubbled copy selects the copy, which is how it is found here. The
    // pointer is to the node of that cell, not to the item: after the drag it still names the old
    // cell, now without a bubble.
    NodeMergeItem* copy = f.at(f.board->selectedColumn(), f.board->selectedRow());
    ASSERT_TRUE(copy->isInBubble());

    // Dragging the bubbled item onto an empty cell moves the bubble and its timer with it.
    int ec = 0, er = 0;
    // Takes the first free cell in index order. isValidCell() keeps reserved cells out, as a drop
    // there would send the item home, and the bubble's own cell is not empty and so is never
    // chosen.
    for (int i = 0; i < MergePlate::kCells; ++i) {
        if (MergePlate::isValidCell(i % 7, i / 7) && f.at(i % 7, i / 7)->isEmpty()) {
            ec = i % 7;
            er = i / 7;
            break;
        }
    }
    // Read before the drop, because the timer belongs to a cell and moves to the new one along
    // with the item.
    const int left = NodeMergeItem::bubbleSecondsLeft(copy->getColumn(), copy->getRow());
    f.drop(copy->getColumn(), copy->getRow(), ec, er);
    EXPECT_TRUE(f.at(ec, er)->isInBubble());
    EXPECT_EQ(NodeMergeItem::bubbleSecondsLeft(ec, er), left);
    EXPECT_FALSE(copy->isInBubble());

    // Before this call itemDatas holds the merged sand alone; freeing adds the copy and makes it 2
    // without waiting for an animation. After reopening, the item has to load with no bubble flag.
    f.board->freeBubbleItem(f.at(ec, er));
    EXPECT_FALSE(f.at(ec, er)->isInBubble());
    EXPECT_EQ(LayerMergeBoard::itemDatas.size(), 2u) << "freed: owned at once";
    f.close();
    f.open();
    EXPECT_EQ(f.at(ec, er)->content(), (MergeCellItem{1, 5}));
}

TEST(MergeBubbles, DamagedRecordsAreDropped) {
    const MergePlate plate = plateWith({{{0, 0}, {3, 2}}});
    store().setStringForKey("merge_bubbles", "9*9*99999999*-1*0*5*0*0");
    BoardFixture f(&plate);
    EXPECT_EQ(f.at(0, 0)->content(), (MergeCellItem{3, 2})) << "short and off-grid records touch nothing";
    EXPECT_TRUE(NodeMergeItem::bubblesEndTime.empty());
}

// A storage that takes everything, to see the board's side of storing.
class TakingStorage : public qb::ItemButtonStorage {
  public:
    int taken = 0;
    // Accepts every offer, since the counter is at least 1 after the increment, and so also
    // records how often the board asked.
    bool onItemDropped(eng::Vec2, int, int) override { return ++taken > 0; }
    // Follows the engine's create pattern of init() and then autorelease(), so the caller adds the
    // node to the scene straight away to keep it.
    static TakingStorage* make() {
        auto* s = new TakingStorage();
        s->init();
        s->autorelease();
        return s;
    }
};

TEST(MergeBoard, StoringClearsAndSavesTheCellAtOnceAndACancelledDragSnapsBack) {
    const MergePlate plate = plateWith({{{2, 2}, {4, 3}}, {{3, 3}, {6, 2}}});
    BoardFixture f(&plate);
    TakingStorage* storage = TakingStorage::make();
    f.harness.scene()->addChild(storage);
    f.board->setStorageButton(storage);

    // Called directly and not through drop(), whose 0.7 s step would hide a cell that is cleared
    // only when an animation ends.
    f.board->onItemDropped(f.at(2, 2), eng::Vec2(700, 1200));
    EXPECT_TRUE(f.at(2, 2)->isEmpty()) << "no frame in which the item is both stored and on the board";
    EXPECT_EQ(storedPlate(), f.board->snapshot().serialize());
    EXPECT_EQ(storage->taken, 1);

    // A drag the system cancels returns the item to its cell.
    const eng::Vec2 from = LayerMergeBoard::getPos(3, 3);
    f.harness.touchDown(from);
    f.harness.touchMove(from + eng::Vec2(60, 40));
    f.harness.touchMove(from + eng::Vec2(120, 80));
    // Proves that the drag has really begun. Otherwise the return to the cell checked below would
    // hold without the cancel doing anything.
    EXPECT_NE(f.at(3, 3)->getPosition(), from);
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    // Board positions are design coordinates, but the view's touch handler takes frame
    // coordinates, so the point is converted first.
    const eng::Vec2 at = view->designToFrame(from + eng::Vec2(120, 80));
    view->handleTouchCancelled(0, at.x, at.y);
    f.harness.step(0.7);
    EXPECT_EQ(f.at(3, 3)->getPosition(), from);
    // A dragged item must not stay raised above its neighbours once it is home.
    EXPECT_EQ(f.at(3, 3)->getLocalZOrder(), 0);
    EXPECT_EQ(f.at(3, 3)->content(), (MergeCellItem{6, 2}));
}

// Goes through touch events from press to release, where drop() skips them, so it also covers the
// way from a finger to the merge.
TEST(MergeBoard, DraggingTwoEqualItemsTogetherMergesThem) {
    const MergePlate plate = plateWith({{{0, 4}, {5, 2}}, {{1, 4}, {5, 2}}});
    BoardFixture f(&plate);
    f.harness.drag(LayerMergeBoard::getPos(0, 4), LayerMergeBoard::getPos(1, 4));
    f.harness.step(0.7);
    EXPECT_TRUE(f.at(0, 4)->isEmpty());
    EXPECT_EQ(f.at(1, 4)->content(), (MergeCellItem{5, 3}));
}

TEST(MergeBoard, AMergeSurvivesAKillRightAfterIt) {
    const MergePlate plate = plateWith({{{0, 0}, {10, 2}}, {{1, 0}, {10, 2}}});
    const std::string dir = qbtest::runAndKill([&](qbtest::Harness& harness) {
        store().setStringForKey(LayerMergeBoard::kKeyPlate, plate.serialize());
        LayerMergeBoard* board = LayerMergeBoard::create();
        harness.scene()->addChild(board);
        // The last action before the kill, with no frame or step after it. The merge therefore has
        // to be saved within this call.
        board->onItemDropped(board->itemAt(0, 0), LayerMergeBoard::getPos(1, 0));
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    // From here on the store reads the directory the killed process left, so storedPlate() returns
    // its plate and not one from this harness.
    qbtest::reopenStore(dir);
    const std::optional<MergePlate> back = MergePlate::parse(storedPlate());
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->at(0, 0).empty());
    EXPECT_EQ(back->at(1, 0), (MergeCellItem{10, 3}));
    std::filesystem::remove_all(dir);
}

TEST(MergeChests, OpeningUsesTheChestUpFirstAndTicketsBecomeChestsAtOnce) {
    BoardFixture f;  // first board: 24 free cells, two kind-0 chests
    EXPECT_EQ(qb::ItemBlueChest::count(0), 2);
    EXPECT_EQ(qb::ItemBlueChest::shownKind(), 0);
    // Leaves a single chest of kind 0, so the second openChest() below has none to take and must
    // return false.
    store().setIntegerForKey("merge_chest_count0", 1);
    EXPECT_TRUE(qb::ItemBlueChest::openChest(0, f.board));
    EXPECT_EQ(qb::ItemBlueChest::count(0), 0) << "taken off before the items fly";
    EXPECT_FALSE(qb::ItemBlueChest::openChest(0, f.board)) << "a quick second tap opens nothing";
    // A chest puts out six items: 35 + 6 = 41. That is also why hasFreeCells(6) is the limit used
    // further down.
    EXPECT_EQ(f.board->snapshot().itemCount(), 41);
    EXPECT_EQ(storedPlate(), f.board->snapshot().serialize()) << "saved before any animation";

    // Too few free cells: nothing placed, the chest kept.
    qb::ItemBlueChest::addCount(1, 2);
    EXPECT_EQ(qb::ItemBlueChest::shownKind(), 2);
    // Taken before the loop that fills the board until fewer than six cells are free, one short of
    // the room a chest needs.
    const std::size_t nodes = f.board->getChildrenCount();
    while (f.board->hasFreeCells(6)) f.board->addItem(1, 1);
    EXPECT_EQ(f.board->getChildrenCount(), nodes) << "items fill cells the board already has";
    EXPECT_FALSE(qb::ItemBlueChest::openChest(2, f.board));
    EXPECT_EQ(qb::ItemBlueChest::count(2), 1);

    // 15 tickets make a chest: 37 / 15 = 2 chests of kind 0, and 37 - 30 = 7 tickets stay.
    qb::setStoredInt("merge_ticket", 37);
    EXPECT_EQ(qb::ItemBlueChest::convertTickets(), 2);
    EXPECT_EQ(qb::ItemBlueChest::ticket(), 7);
    EXPECT_EQ(qb::ItemBlueChest::count(0), 2) << "credited together with the debit";
}

TEST(MergeWindow, ResetWipesInOrderKeepsTicketsAndClosesAnOpenScreen) {
    qbtest::Harness harness;
    qb::LevelConfig::setCurrentLevel(30);
    ASSERT_EQ(qb::SceneMerge::getTimeLeft(), qb::SceneMerge::kWindowSeconds);
    qb::setStoredInt("merge_ticket", 9);
    qb::SceneMerge* screen = qb::SceneMerge::create();
    harness.scene()->addChild(screen, 0, qb::SceneMerge::kName);
    harness.frames(1);
    ASSERT_NE(LayerMergeBoard::instance, nullptr);
    qb::ItemBlueChest::addCount(3, 1);
    store().setStringForKey("merge_storage", "1*2");
    store().setStringForKey("merge_order_datas", "5");

    // The window ends and the pause passes while the screen is open.
    harness.advanceClock(qb::SceneMerge::kWindowSeconds + qb::SceneMerge::kPauseSeconds);
    int posted = 0;
    eng::Node* observer = eng::Node::create();
    harness.scene()->addChild(observer);
    // Registered only now, so posts made while the screen was opening do not count towards the
    // single one expected.
    eng::NotificationCenter::getInstance()->addObserver(observer, "check_show_layer", [&] { ++posted; });
    // Window and pause have both passed, so this call has to report a full new window. The frames
    // after it let the screen that belonged to the old one go away.
    EXPECT_EQ(qb::SceneMerge::getTimeLeft(), qb::SceneMerge::kWindowSeconds);
    harness.frames(2);
    EXPECT_EQ(harness.scene()->getChildByName(qb::SceneMerge::kName), nullptr) << "the old screen closed";
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(storedPlate(), "") << "no old plate written over the wiped event";
    EXPECT_EQ(store().getStringForKey("merge_storage", "x"), "");
    EXPECT_EQ(store().getStringForKey("merge_order_datas", "x"), "");
    // A new event starts with two chests of kind 0, as the first board does. The three of kind 1
    // added above belonged to the old event and are gone.
    EXPECT_EQ(qb::ItemBlueChest::count(0), 2);
    EXPECT_EQ(qb::ItemBlueChest::count(1), 0);
    EXPECT_EQ(qb::ItemBlueChest::ticket(), 9) << "tickets survive a new window";
    EXPECT_EQ(qb::SceneMerge::getShownTimeLeft(), qb::SceneMerge::kWindowSeconds);
}

// Tickets count as the chests they would become, and five in all are needed: 14 tickets add 14 /
// 15 = 0 to the four chests, 15 add one.
TEST(MergeWindow, AutomaticOpeningCountsChestsAndTicketsAndItsGap) {
    qbtest::Harness harness;
    qb::LevelConfig::setCurrentLevel(30);
    ASSERT_GT(qb::SceneMerge::getTimeLeft(), 0);
    store().setIntegerForKey("merge_chest_count0", 4);
    qb::setStoredInt("merge_ticket", 14);
    EXPECT_FALSE(qb::SceneMerge::canShow()) << "4 + 0 chests";
    qb::setStoredInt("merge_ticket", 15);
    EXPECT_TRUE(qb::SceneMerge::canShow()) << "4 + 1 chests";
    // The gap has to be longer than 540 s: exactly 540 still refuses, 541 allows.
    qb::setStoredInt("merge_showtime", qb::getGameSeconds() - 540);
    EXPECT_FALSE(qb::SceneMerge::canShow()) << "opened 540 s ago";
    qb::setStoredInt("merge_showtime", qb::getGameSeconds() - 541);
    EXPECT_TRUE(qb::SceneMerge::canShow());
    // Chests and gap still satisfy the check here, so the level alone turns it down.
    qb::LevelConfig::setCurrentLevel(22);
    EXPECT_FALSE(qb::SceneMerge::canShow());
    EXPECT_EQ(qb::SceneMerge::getShownTimeLeft(), 0) << "a closed event shows 0, never -1";
}

// The bar shows the tickets towards the next chest, count % 15 out of 15. From 3 to 18 both ends
// give 20 percent, so the bar rests while the texts still change; from 13 to 16 it passes a full
// chest and ends at 1 / 15.
TEST(MergeTicketPanel, ProgressMathsAndWhenTheTextsRedraw) {
    struct Case {
        int t0, t1;
        double p0, p1;
        bool moves, redraws;
    };
    for (const Case c : {Case{3, 18, 20, 20, false, true}, Case{0, 0, 0, 0, false, false},
                         Case{1, 4, 100.0 / 15, 400.0 / 15, true, true},
                         Case{13, 16, 1300.0 / 15, 100.0 / 15, true, true}}) {
        EXPECT_DOUBLE_EQ(qb::LayerMergeTicketWin::percentOf(c.t0), c.p0) << c.t0;
        EXPECT_DOUBLE_EQ(qb::LayerMergeTicketWin::percentOf(c.t1), c.p1) << c.t1;
        EXPECT_EQ(qb::LayerMergeTicketWin::barMoves(c.t0, c.t1), c.moves) << c.t0 << "->" << c.t1;
        EXPECT_EQ(qb::LayerMergeTicketWin::textsChange(c.t0, c.t1), c.redraws) << c.t0 << "->" << c.t1;
    }
}

}  // namespace

namespace {

// Two chests come with the new event and 37 / 15 = 2 from the tickets, which makes 4. No frame
// runs between adding the screen and the checks, so the exchange has to happen as the screen is
// added.
TEST(MergeChests, OpeningTheScreenTurnsTicketsIntoChestsBeforeTheirFlight) {
    qbtest::Harness harness;
    qb::LevelConfig::setCurrentLevel(30);
    ASSERT_GT(qb::SceneMerge::getTimeLeft(), 0);
    qb::setStoredInt("merge_ticket", 37);
    qb::SceneMerge* screen = qb::SceneMerge::create();
    harness.scene()->addChild(screen, 0, qb::SceneMerge::kName);
    EXPECT_EQ(qb::ItemBlueChest::ticket(), 7);
    EXPECT_EQ(qb::ItemBlueChest::count(0), 4) << "credited at once: a close during the flight keeps them";
    screen->close();
    // Gives a late second credit time to show up; the count must still be 4.
    harness.step(2);
    EXPECT_EQ(qb::ItemBlueChest::count(0), 4);
}

}  // namespace

namespace {

// The coins have to be credited and the cell cleared in the store when the item is sold, not when
// the flight ends, or a kill in between would lose one or the other.
TEST(MergeInfoBoard, ASaleSurvivesAKillDuringItsCoinFlight) {
    const MergePlate plate = plateWith({{{2, 3}, {5, 9}}, {{4, 4}, {3, 2}}});
    const int price = qb::MergeItemTables::sellPrice(9);
    const std::string dir = qbtest::runAndKill([&](qbtest::Harness& harness) {
        store().setStringForKey(LayerMergeBoard::kKeyPlate, plate.serialize());
        LayerMergeBoard* board = LayerMergeBoard::create();
        harness.scene()->addChild(board);
        qb::ItemMergeInfoBoard* info = qb::ItemMergeInfoBoard::create();
        harness.scene()->addChild(info);
        info->setBoard(board);
        board->setInfoBoard(info);
        // sell() takes no cell and acts on the board's selection, so the item has to be selected
        // first and the two nodes linked to each other before that.
        board->select(2, 3);
        info->sell();
        harness.step(0.5);  // the coins are still on their way
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    // The amount a new harness starts with, read before the store is switched. The killed run
    // began from the same amount, so its sale shows as the difference.
    const int fresh = qb::ItemCoins::count();
    qbtest::reopenStore(dir);
    // With a price of 0 the coin check below would pass even for a sale that paid nothing.
    EXPECT_GT(price, 0);
    EXPECT_EQ(qb::ItemCoins::count(), fresh + price) << "paid when sold";
    const std::optional<MergePlate> back = MergePlate::parse(storedPlate());
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->at(2, 3).empty());
    EXPECT_EQ(back->at(4, 4), (MergeCellItem{3, 2}));
    std::filesystem::remove_all(dir);
}

}  // namespace
