// Gears: the groups and their rings, the ring's turn as a permutation done in two phases, the support
// check and the blast of free gears.
#include <map>
#include <set>
#include <utility>

#include "board/board_layer_impl.h"
#include "board/specials/gear_part.h"
#include "formats/name_table.h"
#include "resolve_fixture.h"

namespace {

using boardtest::Level;
using boardtest::ResolveTest;
using qb::Bubble;
using qb::BubbleBoardLayer;
using qb::GearPart;
using qb::GridCell;

// The cast is unchecked and relies on the fixture's board being a BoardLayerImpl. The tests need
// it to reach gears() and clearCell().
qb::BoardLayerImpl* impl(BubbleBoardLayer* board) { return static_cast<qb::BoardLayerImpl*>(board); }

class GearsTest : public ResolveTest {
  protected:
    // The ring id belongs to the cell and not to a bubble, so empty ring cells are listed too. For
    // one gear away from the edges that gives six cells, however many of them are filled.
    static std::vector<GridCell> ringOf(const GearPart& gears, int id) {
        std::vector<GridCell> ring;
        for (int r = 0; r < qb::kGridRows; ++r)
            for (int c = 0; c < qb::kGridColumns; ++c)
                if (gears.ringIdAt(r, c) == id) ring.push_back({r, c});
        return ring;
    }
};

// A ceiling of blue, a gear of the kind at (2, 5) and colours on some of its ring.
Level gearLevel(int kind) {
    Level level;
    // Four of the six ring cells get a bubble: two in row 1 and the two set beside the gear. The
    // two in row 3 stay empty, which gives the ring turn its empty predecessors.
    level.header(qb::kHeaderRescueTargets, 0)
        .row(0, 1)
        .row(1, 1)
        .cell(2, 5, kind)
        .cell(2, 4, 2)
        .cell(2, 6, 3);
    return level;
}

TEST_F(GearsTest, EachRingTurnIsAPermutationOfItsSixCellsInTheGearsDirection) {
    for (int kind : {135, 136}) {
        SCOPED_TRACE(kind);
        BubbleBoardLayer* board = start(gearLevel(kind));
        const GearPart& gears = impl(board)->gears();
        ASSERT_TRUE(gears.hasGears);
        const int id = gears.gearIdAt(2, 5);
        // Id 0 stands for a cell without a gear, so the ring lookup below would mean nothing with
        // it.
        ASSERT_NE(id, 0);
        const std::vector<GridCell> ring = ringOf(gears, id);
        ASSERT_EQ(ring.size(), 6u);
        std::set<std::pair<int, int>> targets;
        for (const GridCell& cell : ring) {
            const GridCell next = gears.nextRingCell(cell.row, cell.column);
            EXPECT_NE(next, cell);
            EXPECT_EQ(gears.ringIdAt(next.row, next.column), id);
            targets.insert({next.row, next.column});
        }
        // Every target lies in the ring, and six different targets for six cells mean that no two
        // cells share one. So no bubble can land on another when all of them move together.
        EXPECT_EQ(targets.size(), ring.size());
        // Six steps bring every cell back; the left neighbour turns up (against the clock) or down.
        for (const GridCell& start : ring) {
            GridCell cell = start;
            for (int i = 0; i < 6; ++i) cell = gears.nextRingCell(cell.row, cell.column);
            EXPECT_EQ(cell, start);
        }
        const GridCell fromLeft = gears.nextRingCell(2, 4);
        // Rows count downwards from the ceiling: from (2, 4) kind 135 leads to row 3, below the
        // gear, and kind 136 to row 1, above it.
        EXPECT_EQ(fromLeft.row, kind == 135 ? 3 : 1);
        board->removeFromParent();
    }
}

TEST_F(GearsTest, TheRingMovesEveryBubbleAtOnceAndAnEmptyPredecessorLeavesItsCellEmpty) {
    BubbleBoardLayer* board = start(gearLevel(135));
    GearPart& gears = impl(board)->gears();
    const int id = gears.gearIdAt(2, 5);
    // Empty cells are recorded as null, so that the check after the turn covers them as well as
    // the bubbles.
    std::map<std::pair<int, int>, Bubble*> before;
    for (const GridCell& cell : ringOf(gears, id))
        before[{cell.row, cell.column}] = board->bubbleAt(cell.row, cell.column);
    const int count = board->bubbleCount();
    // One shot and one end of turn make one step of the ring: each bubble is expected one cell on,
    // not two.
    gears.onShot();
    gears.onTurnEnd(0);
    harness.step(1.0);
    EXPECT_EQ(board->bubbleCount(), count);
    for (const auto& [cell, bubble] : before) {
        const GridCell next = gears.nextRingCell(cell.first, cell.second);
        // Comparing pointers shows that the same bubble has moved, not that one of equal colour
        // stands there. For an empty cell the pointer is null, so the next cell must have become
        // empty.
        EXPECT_EQ(board->bubbleAt(next.row, next.column), bubble) << cell.first << "," << cell.second;
        if (bubble) {
            // The grid entry and the node's place on screen are separate, so the node is checked
            // against the centre of its new cell as well.
            const eng::Vec2 at = board->cellToPosition(next.row, next.column);
            EXPECT_NEAR(bubble->getPosition().x, at.x, 0.5);
            EXPECT_NEAR(bubble->getPosition().y, at.y, 0.5);
        }
    }
    // The gear itself stays.
    EXPECT_TRUE(qb::isGearKind(board->bubbleAt(2, 5)->getType()));
}

TEST_F(GearsTest, AGearThatTouchesNoBubbleIsBlastedAndTheNextTurnWaits) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0)
        .row(0, 1)
        .cell(3, 5, 135)
        .cell(3, 4, 2)
        .cell(2, 9, 136)
        .cell(2, 8, 3);
    BubbleBoardLayer* board = start(level);
    GearPart& gears = impl(board)->gears();
    // Two gears apart, each a group of its own.
    const int first = gears.gearIdAt(3, 5);
    EXPECT_NE(first, gears.gearIdAt(2, 9));
    // With one bubble left in each ring both gears are held: the check raises no flag and the
    // blast removes nothing.
    gears.checkGearRingsSupported();
    EXPECT_FALSE(gears.freeGear);
    EXPECT_EQ(gears.blastGears(), 0);

    // The lone bubble of the first ring goes.
    Bubble* lone = board->bubbleAt(3, 4);
    impl(board)->clearCell(3, 4);
    lone->removeFromParent();
    // The answer follows the grid at once, before the support check has run again.
    EXPECT_FALSE(gears.isInGearRing(3, 5));
    EXPECT_TRUE(gears.isInGearRing(2, 9));
    // The check raises the flag and sets the delay that holds back the next turn; the blast then
    // returns how many gears it removed.
    gears.checkGearRingsSupported();
    EXPECT_TRUE(gears.freeGear);
    EXPECT_FLOAT_EQ(gears.moveDelay, GearPart::kFreeGearDelay);
    EXPECT_EQ(gears.blastGears(), 1);
    EXPECT_EQ(board->bubbleAt(3, 5), nullptr);
    // The blasted gear gives up its id and its ring cells. The other group keeps its own, and
    // hasGears stays true because a gear is left.
    EXPECT_EQ(gears.gearIdAt(3, 5), 0);
    EXPECT_TRUE(ringOf(gears, first).empty());
    EXPECT_FALSE(ringOf(gears, gears.gearIdAt(2, 9)).empty());
    EXPECT_NE(board->bubbleAt(2, 9), nullptr);
    EXPECT_TRUE(gears.hasGears);
}

TEST_F(GearsTest, AdjacentGearsShareAnIdAndARingCellBelongsToOneRing) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).row(0, 1).cell(2, 5, 135).cell(2, 6, 136).cell(2, 4, 2);
    BubbleBoardLayer* board = start(level);
    const GearPart& gears = impl(board)->gears();
    EXPECT_EQ(gears.gearIdAt(2, 5), gears.gearIdAt(2, 6));
    // Each gear has six neighbours, twelve in all. Two of these are the gears themselves, and the
    // cells above and below the pair, between them, are counted twice: 12 - 2 - 2 = 8.
    const std::vector<GridCell> ring = ringOf(gears, gears.gearIdAt(2, 5));
    // The eight cells around two neighbouring gears.
    EXPECT_EQ(ring.size(), 8u);
    std::set<std::pair<int, int>> targets;
    for (const GridCell& cell : ring)
        targets.insert({gears.nextRingCell(cell.row, cell.column).row,
                        gears.nextRingCell(cell.row, cell.column).column});
    // The two gears are of opposite kinds, yet their common ring must still send its eight cells
    // to eight different ones.
    EXPECT_EQ(targets.size(), ring.size());
}

TEST_F(GearsTest, AGearHasItsPlateAndEachRingCellThreeTeethThatComeBackAfterTheTurn) {
    BubbleBoardLayer* board = start(gearLevel(136));
    GearPart& gears = impl(board)->gears();
    eng::Node* plate = gears.gearNodeAt(2, 5);
    ASSERT_NE(plate, nullptr);
    // The plate hangs on the board and not on the gear's bubble, so its position can be compared
    // with cellToPosition directly.
    EXPECT_EQ(plate->getParent(), board);
    eng::Node* body = plate->getChildByName(qb::getNameTableEntry(GearPart::kGearBodyEntry));
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->getContentSize().width, 180);
    EXPECT_FLOAT_EQ(body->getContentSize().height, 163);
    EXPECT_NEAR(plate->getPosition().distance(board->cellToPosition(2, 5)), 0, 0.5);
    EXPECT_FLOAT_EQ(board->bubbleAt(2, 5)->getRotation(), 90);

    const int id = gears.gearIdAt(2, 5);
    // The resting places are kept relative to the cell's node, with the tooth of tag t at index t
    // - 1.
    std::map<std::pair<int, int>, std::vector<eng::Vec2>> places;
    for (const GridCell& cell : ringOf(gears, id)) {
        eng::Node* teeth = gears.toothNodeAt(cell.row, cell.column);
        ASSERT_NE(teeth, nullptr) << cell.row << "," << cell.column;
        EXPECT_EQ(teeth->getTag(), 136);
        EXPECT_NEAR(teeth->getPosition().distance(board->cellToPosition(cell.row, cell.column)), 0, 0.5);
        for (int tag = 1; tag <= GearPart::kTeethPerCell; ++tag) {
            eng::Node* tooth = teeth->getChildByTag(tag);
            ASSERT_NE(tooth, nullptr);
            // On the gear's rim.
            const eng::Vec2 onBoard = teeth->getPosition() + tooth->getPosition();
            EXPECT_NEAR(onBoard.distance(board->cellToPosition(2, 5)), 34, 0.5);
            places[{cell.row, cell.column}].push_back(tooth->getPosition());
        }
    }
    EXPECT_EQ(gears.toothNodeAt(0, 0), nullptr);

    gears.onShot();
    gears.onTurnEnd(0);
    // Halfway through the turn the teeth are on their way; afterwards each is on its own place.
    harness.step(GearPart::kTurnTime / 2);
    // A tooth that stood still, or was already back, would be at distance 0 here.
    const eng::Node* moving = gears.toothNodeAt(2, 4)->getChildByTag(1);
    EXPECT_GT(moving->getPosition().distance(places[{2, 4}][0]), 1);
    EXPECT_FALSE(gears.toothNodeAt(2, 4)->getChildByTag(GearPart::kTeethPerCell)->isVisible())
        << "with the clock the last tooth leaves the rim";
    // This brings the time to one and a half turns, past the end of the movement. The teeth must
    // not stay where the turn carried them, as they are looked up by cell and tag.
    harness.step(GearPart::kTurnTime);
    for (const auto& [cell, own] : places) {
        eng::Node* teeth = gears.toothNodeAt(cell.first, cell.second);
        for (int tag = 1; tag <= GearPart::kTeethPerCell; ++tag) {
            EXPECT_NEAR(
                teeth->getChildByTag(tag)->getPosition().distance(own[static_cast<std::size_t>(tag - 1)]), 0,
                0.01);
            EXPECT_TRUE(teeth->getChildByTag(tag)->isVisible());
        }
    }
}

TEST_F(GearsTest, ABlastedGearTakesItsPlateAndItsRingsTeethAlong) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).row(0, 1).cell(3, 5, 135).cell(3, 4, 2);
    BubbleBoardLayer* board = start(level);
    GearPart& gears = impl(board)->gears();
    // Plate and teeth must exist first, or the null checks after the blast would prove nothing.
    // This is the only gear on the board, so afterwards the whole grid must be without teeth.
    ASSERT_NE(gears.gearNodeAt(3, 5), nullptr);
    ASSERT_NE(gears.toothNodeAt(3, 4), nullptr);
    Bubble* lone = board->bubbleAt(3, 4);
    impl(board)->clearCell(3, 4);
    lone->removeFromParent();
    gears.checkGearRingsSupported();
    EXPECT_EQ(gears.blastGears(), 1);
    EXPECT_EQ(gears.gearNodeAt(3, 5), nullptr);
    for (int r = 0; r < qb::kGridRows; ++r)
        for (int c = 0; c < qb::kGridColumns; ++c) EXPECT_EQ(gears.toothNodeAt(r, c), nullptr);
}

TEST_F(GearsTest, OnAGearLevelTheLevelEndWaitsForTheGearsMovesAndLongerAfterAFreeGear) {
    struct Case {
        const char* name;
        bool freeGear;
    };
    for (const Case& c : {Case{"gears held", false}, Case{"a free gear", true}}) {
        SCOPED_TRACE(c.name);
        Level level = gearLevel(135);
        // These three form the group that the shot at (1, 2) pops; they lie clear of the ring
        // around (2, 5).
        level.cell(1, 0, 3).cell(1, 1, 3).cell(1, 2, 3);
        if (c.freeGear) level.cell(4, 9, 136).cell(4, 8, 2);
        BubbleBoardLayer* board = start(level);
        board->setRemainingBubbleCount(10);
        if (c.freeGear) {
            // The second gear loses its only ring bubble before the shot, so it is already free
            // when the turn reaches the gears' step.
            Bubble* lone = board->bubbleAt(4, 8);
            impl(board)->clearCell(4, 8);
            lone->removeFromParent();
        }
        land(board, 1, 2);
        const float delay = board->getLargestDelay();
        // The hanging check and the gears' step come 0.2 s after the resolution's wait (a group adds
        // 0.1 s); the scroll and the level's end t + the move delay + 0.8 s after them.
        const double gearsStep = 0.1 + delay + 0.2;
        // With a resolution delay d the level's end falls at d + 1.1 s when the gears are held,
        // and at d + 2.1 s after a free gear. The turn is probed 0.05 s before that moment and
        // 0.05 s after it.
        const double levelEnd = gearsStep + (c.freeGear ? 1.0 : 0.0) + 0.8;
        harness.step(levelEnd - 0.05);
        EXPECT_TRUE(board->isTurnRunning());
        // Without the free gear there is no gear at (4, 9) at all, so this line tells something
        // only in the second case.
        EXPECT_EQ(impl(board)->gears().gearIdAt(4, 9), 0) << "a free gear goes at the gears' step";
        harness.step(0.1);
        EXPECT_FALSE(board->isTurnRunning());
        board->removeFromParent();
    }
}

}  // namespace
