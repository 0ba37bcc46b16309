// After a pop exactly the bubbles no longer connected to the ceiling fall.
#include <random>
#include <vector>

#include "board/grid_geometry.h"
#include "resolve_fixture.h"

namespace {

using boardtest::Level;
using boardtest::ResolveTest;
using qb::BubbleBoardLayer;
using Cells = std::set<std::pair<int, int>>;

class DroppingTest : public ResolveTest {};

// Row 0 is shifted (its lower neighbours are (1, c) and (1, c + 1)); row 1 is not (its upper ones
// are (0, c - 1) and (0, c)). Colour 2 at (0, 4), (0, 5) and the shot at (0, 6) is the popped group.
struct Case {
    const char* name;
    std::vector<std::tuple<int, int, int>> extra;  // row, column, code beside the group
    Cells dropped;
};

TEST_F(DroppingTest, ExactlyTheUnconnectedBubblesFall) {
    const std::vector<Case> cases = {
        {"hanging only from the group", {{1, 5, 3}, {0, 0, 1}}, {{1, 5}}},
        {"held only by a side neighbour that hangs on", {{1, 5, 3}, {1, 6, 3}, {1, 7, 3}, {0, 7, 1}}, {}},
        {"a bubble below falls with its holder", {{1, 5, 3}, {2, 5, 4}, {0, 0, 1}}, {{1, 5}, {2, 5}}},
        {"an island that never touched the ceiling", {{1, 9, 3}, {2, 9, 3}, {0, 0, 1}}, {{1, 9}, {2, 9}}},
        {"held through a ceiling bubble beside the group", {{1, 5, 3}, {1, 4, 4}, {0, 3, 1}}, {}},
        // A hold that runs down from (0, 9), along row 2 and back up into row 1.
        {"held by a path that turns upwards",
         {{0, 9, 1}, {1, 9, 3}, {2, 8, 3}, {2, 7, 3}, {2, 6, 3}, {1, 6, 3}, {1, 5, 3}},
         {}},
        {"the same path cut",
         {{0, 9, 1}, {1, 9, 3}, {2, 8, 3}, {2, 6, 3}, {1, 6, 3}, {1, 5, 3}},
         {{1, 5}, {1, 6}, {2, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        level.header(qb::kHeaderRescueTargets, 0).cell(0, 4, 2).cell(0, 5, 2).cell(0, 6, 2);
        for (auto [r, col, code] : c.extra) level.cell(r, col, code);
        BubbleBoardLayer* board = start(level);
        land(board, 0, 6);
        const Cells afterPop = occupied(board);
        EXPECT_EQ(afterPop.count({0, 4}) + afterPop.count({0, 5}) + afterPop.count({0, 6}), 0u);
        harness.step(0.5);
        Cells fell;
        for (const auto& cell : afterPop)
            if (!board->bubbleAt(cell.first, cell.second)) fell.insert(cell);
        EXPECT_EQ(fell, c.dropped);
    }
}

TEST_F(DroppingTest, DroppedBubblesScoreThirtyAndASecondCheckInTheTurnDropsNothing) {
    BubbleBoardLayer* board = start(boardtest::hangingLevel());
    land(board, 0, 6);
    harness.step(0.5);
    EXPECT_EQ(board->bubbleAt(1, 5), nullptr);
    EXPECT_EQ(board->getConsecutiveDrops(), 1);
    // A falling bubble's label waits for its fall: 0.003 s per point down to the floor.
    harness.step(4.0);
    EXPECT_EQ(pointsOf(30), 1);

    // Within the same turn the guard keeps further requests out.
    board->requestHangingCheck();
    harness.step(0.1);
    EXPECT_FALSE(board->isDropRequested());
    EXPECT_NE(board->bubbleAt(0, 0), nullptr);
}

// The meters hear of every charge (m) and fill step (f) in order. A dropped colour whose meter fills
// gets a step of its own when it lands; a clear that charged no meter releases no step.
TEST_F(DroppingTest, ADroppedColourFillsItsMeterWhenItLands) {
    struct Case {
        const char* name;
        int groupColour;
        const char* fills;  // red, blue, green, yellow
        std::string reports;
    };
    const Case cases[] = {
        {"red cleared, yellow dropped", 2, "0.34,0.25,0.2,0.5", "mmmfmf"},
        {"yellow's meter hidden", 2, "0.34,0.25,0.2,0", "mmmfm"},
        {"a clear that charges no meter", 70, "0.34,0.25,0.2,0.5", "mmmmf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.write(1, "20", "100,200,300", c.fills);
        listener.calls.clear();
        Level level = boardtest::hangingLevel();
        level.cell(0, 4, c.groupColour).cell(0, 5, c.groupColour).cell(0, 6, c.groupColour);
        BubbleBoardLayer* board = start(level);
        land(board, 0, 6);
        harness.step(4.0);
        ASSERT_EQ(board->bubbleAt(1, 5), nullptr);
        std::string reports;
        for (const std::string& call : listener.calls) {
            if (call == "moveToMeter") reports += 'm';
            if (call == "fillMeter") reports += 'f';
        }
        EXPECT_EQ(reports, c.reports);
        board->removeFromParentAndCleanup(true);
        harness.frames(1);
    }
}

// On boards of scattered bubbles (islands, holes, paths that wind up and down) the check drops
// exactly what a flood from the top row over touching cells does not reach.
TEST_F(DroppingTest, TheCheckDropsWhatAFloodFromTheTopRowDoesNotReach) {
    std::mt19937 random(7);
    std::size_t droppedInAll = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const int rows = 8 + round * 3;
        const double density = 0.45 + 0.03 * (round % 5);
        Level level;
        level.header(qb::kHeaderRescueTargets, 0).cell(0, 0, 1);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < qb::BubbleBoardLayer::kColumns; ++c) {
                if (std::uniform_real_distribution<>(0, 1)(random) < density)
                    level.cell(r, c, 1 + static_cast<int>(random() % 4));
            }
        }
        BubbleBoardLayer* board = start(level);
        const Cells before = occupied(board);
        Cells reached;
        std::vector<std::pair<int, int>> stack;
        for (const auto& cell : before)
            if (cell.first == 0 && reached.insert(cell).second) stack.push_back(cell);
        while (!stack.empty()) {
            const auto [r, c] = stack.back();
            stack.pop_back();
            for (const qb::GridCell& n : qb::neighbourCells(r, c, board->rowSignFlag(r))) {
                if (before.count({n.row, n.column}) && reached.insert({n.row, n.column}).second)
                    stack.push_back({n.row, n.column});
            }
        }
        board->requestHangingCheck();
        board->checkFalling();
        Cells fell, expected;
        for (const auto& cell : before) {
            if (!board->bubbleAt(cell.first, cell.second)) fell.insert(cell);
            if (!reached.count(cell)) expected.insert(cell);
        }
        droppedInAll += expected.size();
        EXPECT_EQ(fell, expected);
        board->removeFromParentAndCleanup(true);
        harness.frames(1);
    }
    EXPECT_GT(droppedInAll, 0u);
}

}  // namespace
