// The in-play tools (line tool, wild ball) and the pre-level boosters at level start: the order of
// their passes, start bombs, lightning strikes, and the yellow booster's side balls.
#include <set>
#include <utility>
#include <vector>

#include "board/specials/booster_part.h"
#include "eng/base/ref.h"
#include "resolve_fixture.h"

namespace {

using boardtest::Level;
using qb::BoosterPart;
using qb::Bubble;
using qb::BubbleBoardLayer;

const eng::Vec2 kUp(0, 1);

// Rows 0..`lowest` full of blue; row `lowest` has a gap straight above the shooter (column 5).
Level gapLevel(int lowest = 6) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0);
    for (int r = 0; r <= lowest; ++r) level.row(r, qb::kKindBlue);
    for (int r = 1; r <= lowest; r += 2) level.cell(r, 11, qb::kKindBlue);
    level.cell(lowest, 5, 0);
    return level;
}

class ToolsTest : public boardtest::ResolveTest {
  protected:
    BoosterPart& boosters(BubbleBoardLayer* board) { return *board->part<BoosterPart>(); }

    // Aims along a direction from the shooter and lets go.
    void fire(BubbleBoardLayer* board, eng::Vec2 direction) {
        const eng::Vec2 at = board->getShooterPosition() + direction * 500;
        harness.touchDown(at);
        harness.frames(1);
        harness.touchUp(at);
    }

    int countOnGrid(const BubbleBoardLayer* board) const { return static_cast<int>(occupied(board).size()); }
};

TEST_F(ToolsTest, TheLineToolClearsThreeCellsEitherSideOfItsTargetEachForFiftyPoints) {
    BubbleBoardLayer* board = start(gapLevel());
    board->predictGuidePath(board->getShooterPosition(), kUp);
    ASSERT_EQ(board->getGuideLandingCell(), (qb::GridCell{6, 5}));
    board->armLineTool();
    EXPECT_FALSE(board->canUseTool());
    const int shots = board->getRemainingBubbleCount();
    listener.points.clear();
    fire(board, kUp);
    harness.step(1.5);
    for (int c = 2; c <= 8; ++c) EXPECT_EQ(board->bubbleAt(6, c), nullptr) << c;
    EXPECT_NE(board->bubbleAt(6, 1), nullptr);
    EXPECT_NE(board->bubbleAt(6, 9), nullptr);
    EXPECT_NE(board->bubbleAt(5, 5), nullptr);
    EXPECT_EQ(pointsOf(50), 6);
    // The tool is spent; the shot it rode on is not.
    harness.step(2.0);
    EXPECT_FALSE(boosters(board).lineToolArmed);
    EXPECT_TRUE(board->canUseTool());
    EXPECT_EQ(board->getRemainingBubbleCount(), shots);
}

TEST_F(ToolsTest, TheWildBallIsSpentWithItsShotExceptOnItsOwnLevel) {
    struct Case {
        int levelIndex;
        bool staysWild;
    };
    for (const Case& c : {Case{0, false}, Case{11, true}}) {
        SCOPED_TRACE(c.levelIndex);
        // A red row between blue ones: the wild ball's clear leaves blue alone on the board, and the
        // reload would give the shooter that colour.
        Level level = gapLevel();
        level.row(5, qb::kKindRed).cell(5, 11, qb::kKindRed);
        BubbleBoardLayer* board = start(level, c.levelIndex);
        const qb::BubbleType own = board->getCurrentBubble()->getType();
        board->armWildBall();
        EXPECT_EQ(board->getCurrentBubble()->getType(), qb::kKindWildBall);
        // A cancel gives the colour back, except to a lasting wild ball, which a swap keeps too.
        board->cancelWildBall();
        EXPECT_EQ(board->getCurrentBubble()->getType(), c.staysWild ? qb::kKindWildBall : own);
        if (c.staysWild) {
            board->swapShooterBubbles();
            harness.step(0.5);
            EXPECT_EQ(board->getCurrentBubble()->getType(), qb::kKindWildBall);
        } else {
            board->armWildBall();
        }
        fire(board, kUp);
        harness.step(4.0);
        ASSERT_NE(board->getCurrentBubble(), nullptr);
        EXPECT_EQ(board->getCurrentBubble()->getType() == qb::kKindWildBall, c.staysWild);
        EXPECT_EQ(boosters(board).wildArmed, c.staysWild);
        // The wild ball cleared the blue around its landing.
        EXPECT_EQ(board->bubbleAt(5, 5), nullptr);
        board->removeFromParent();
    }
}

TEST_F(ToolsTest, TheYellowBoosterWaitsForBothSideBallsBeforeItsBlasts) {
    // A column hangs down the middle, so the main shot lands long before the side balls.
    Level level;
    level.header(qb::kHeaderRescueTargets, 0);
    for (int r = 0; r <= 2; ++r) level.row(r, qb::kKindBlue);
    for (int r = 3; r <= 9; ++r) level.cell(r, 5, qb::kKindBlue).cell(r, 4, qb::kKindBlue);
    BubbleBoardLayer* board = start(level);
    board->armYellowBooster();
    const int before = countOnGrid(board);
    fire(board, kUp);
    // Frame by frame until the shot sits in the grid, then the landing move's time.
    qb::GridCell landed;
    for (int f = 0; f < 600 && !landed.isValid(); ++f) {
        harness.frames(1);
        for (const auto& [r, c] : occupied(board))
            if (board->bubbleAt(r, c)->getType() == 108) landed = {r, c};
    }
    ASSERT_TRUE(landed.isValid());
    std::vector<qb::GridCell> around;
    for (const qb::GridCell& n :
         qb::neighbourCells(landed.row, landed.column, board->rowSignFlag(landed.row)))
        if (board->bubbleAt(n.row, n.column)) around.push_back(n);
    ASSERT_FALSE(around.empty());
    harness.step(0.25);
    // The side balls are still on their way: the shot has set nothing off.
    EXPECT_NE(board->bubbleAt(landed.row, landed.column), nullptr);
    EXPECT_EQ(countOnGrid(board), before + 1);
    harness.step(3.0);
    EXPECT_EQ(board->bubbleAt(landed.row, landed.column), nullptr);
    for (const qb::GridCell& n : around) EXPECT_EQ(board->bubbleAt(n.row, n.column), nullptr);
    // The side balls' blasts took bubbles of their own, near the ceiling.
    EXPECT_LE(countOnGrid(board), before - static_cast<int>(around.size()) - 2);
    EXPECT_EQ(boosters(board).armedCount, 0);
    harness.step(3.0);
    EXPECT_FALSE(board->isTurnRunning());
}

// --- pre-level boosters ----------------------------------------------------------------------------

class PreLevelBoostersTest : public ToolsTest {
  protected:
    // The intro shows the queue (and starts the boosters) this long before it ends; start() returns
    // 0.1 s after the end.
    static constexpr double kBeforeIntroEnd = 0.7;
    static constexpr double kSinceApply = kBeforeIntroEnd + 0.1;
    qb::BoardStart& choice() { return boardtest::BoardTest::start; }
};

TEST_F(PreLevelBoostersTest, BoostersGoOnePerPassThenTheVideoGiftThenNothingMore) {
    // All four chosen and the video gift of three more shots.
    choice().preLevelSelected = {true, true, true, true};
    choice().videoBooster = 5;
    BubbleBoardLayer* board = build(gapLevel(12));
    const std::vector<eng::RefPtr<qb::BoardCellRef>> bombs = board->getStartBombCells();
    ASSERT_FALSE(bombs.empty());
    harness.step(introSeconds(board->getRowsInUse()) + 0.1);
    const int shots = board->getRemainingBubbleCount();
    // First pass at 0.2 s: the start bombs fly (the last lands 0.2 x 2 + 0.5 s later) and the super
    // swap shows the third ball.
    harness.step(1.3 - kSinceApply);
    for (const auto& cell : bombs)
        EXPECT_EQ(board->bubbleAt(cell->row, cell->column)->getType(), qb::kKindBomb);
    EXPECT_TRUE(board->getThirdBubble()->isVisible());
    EXPECT_EQ(board->getRemainingBubbleCount(), shots);
    // Second pass at 1.5 s: three extra shots, in by 3.1 s.
    harness.step(3.3 - 1.3);
    EXPECT_EQ(board->getRemainingBubbleCount(), shots + 3);
    // No shot is taken while the passes run.
    fire(board, kUp);
    harness.frames(2);
    EXPECT_FALSE(board->isShotInProgress());
    // Third pass at 3.7 s: the lightning strikes.
    const int beforeStrike = countOnGrid(board);
    harness.step(3.6 - 3.3);
    EXPECT_EQ(countOnGrid(board), beforeStrike);
    harness.step(3.8 - 3.6);
    EXPECT_LT(countOnGrid(board), beforeStrike);
    // A pass with nothing left ends the chosen ones; the gift's own pass adds three more.
    harness.step(6.0 - 3.8);
    EXPECT_EQ(board->getRemainingBubbleCount(), shots + 3);
    harness.step(8.0 - 6.0);
    EXPECT_EQ(board->getRemainingBubbleCount(), shots + 6);
    harness.step(6.0);
    EXPECT_EQ(board->getRemainingBubbleCount(), shots + 6);
    fire(board, kUp);
    harness.frames(2);
    EXPECT_TRUE(board->isShotInProgress());
}

TEST_F(PreLevelBoostersTest, AStartBombGoesOnlyToACellThatStillHoldsABubble) {
    choice().preLevelSelected[qb::BoardStart::kStartBombSlot] = true;
    BubbleBoardLayer* board = build(gapLevel(12));
    const auto bombs = board->getStartBombCells();
    ASSERT_GE(bombs.size(), 2u);
    // The first cell loses its bubble before the bombs fly.
    const int row = bombs[0]->row, column = bombs[0]->column;
    eng::RefPtr<Bubble> gone(board->bubbleAt(row, column));
    dynamic_cast<qb::BoardView*>(board)->clearCell(row, column);
    gone->removeFromParent();
    harness.step(introSeconds(board->getRowsInUse()) + 2.0);
    EXPECT_EQ(board->bubbleAt(row, column), nullptr);
    for (std::size_t i = 1; i < bombs.size(); ++i)
        EXPECT_EQ(board->bubbleAt(bombs[i]->row, bombs[i]->column)->getType(), qb::kKindBomb);
    // No ball stays behind where the bombs fly from.
    for (eng::Node* child : board->getChildren()) {
        auto* b = dynamic_cast<Bubble*>(child);
        if (!b || !b->isVisible() || b == board->getCurrentBubble() || b == board->getNextBubble()) continue;
        EXPECT_GT(b->getPosition().distance(eng::Vec2(360, 640)), 1.0f);
    }
}

TEST_F(PreLevelBoostersTest, LightningStrikesAtMostEightDistinctCellsOfTheLowestThirteenRows) {
    struct Case {
        int lowest;  // rows 0..lowest full
        int struck;
    };
    // 30 rows: the strikes keep to rows 17..29. Three rows: the window is clipped at row 0. One row
    // of four bubbles: each is struck.
    for (const Case& c : {Case{29, 8}, Case{2, 8}, Case{-1, 4}}) {
        SCOPED_TRACE(c.lowest);
        choice().preLevelSelected = {true, false, false, false};
        Level level;
        level.header(qb::kHeaderRescueTargets, 0);
        if (c.lowest >= 0) {
            for (int r = 0; r <= c.lowest; ++r) level.row(r, qb::kKindBlue);
        } else {
            for (int col = 0; col < 4; ++col) level.cell(0, col, qb::kKindBlue);
        }
        BubbleBoardLayer* board = build(level);
        harness.step(introSeconds(board->getRowsInUse()) - kBeforeIntroEnd + 0.1);
        const auto before = occupied(board);
        harness.step(0.2);
        const auto after = occupied(board);
        std::set<std::pair<int, int>> struck;
        for (const auto& cell : before)
            if (!after.count(cell)) struck.insert(cell);
        EXPECT_EQ(static_cast<int>(struck.size()), c.struck);
        const int low = c.lowest >= 0 ? c.lowest : 0;
        for (const auto& [r, col] : struck) EXPECT_GE(r, std::max(0, low - 12)) << r << "," << col;
        harness.step(4.0);
        board->removeFromParent();
    }
}

}  // namespace
