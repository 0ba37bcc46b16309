// The end-of-turn chain, the level-end decision (win by clearing or by rescue, loss at 0 shots) and
// the shot bonus of a won level.
#include "core/localisation.h"
#include "core/user_store.h"
#include "resolve_fixture.h"

namespace {

using boardtest::Level;
using boardtest::ResolveTest;
using qb::BubbleBoardLayer;

class TurnChainTest : public ResolveTest {};

TEST_F(TurnChainTest, TheChainChecksHangingThenDecidesAndGivesTheTouchBack) {
    BubbleBoardLayer* board = start(boardtest::hangingLevel());
    board->setRemainingBubbleCount(10);
    const int guides = listener.count("guide");
    land(board, 0, 6);
    // A second end of turn in the same turn starts nothing new.
    board->endTurn(0);
    EXPECT_TRUE(board->isTurnRunning());
    EXPECT_FALSE(board->isBoardTouchEnabled());
    // Wait 0.1 (a group) + 0.1, then 0.1 s to the hanging check at 0.3 s.
    harness.step(0.28);
    EXPECT_NE(board->bubbleAt(1, 5), nullptr);
    harness.step(0.05);
    EXPECT_EQ(board->bubbleAt(1, 5), nullptr);
    EXPECT_TRUE(board->isTurnRunning());
    // 0.1 s later the guide, the scroll and the level-end check.
    harness.step(0.1);
    EXPECT_FALSE(board->isTurnRunning());
    EXPECT_LE(listener.count("guide"), guides + 1);
    EXPECT_FALSE(board->isLevelWon());
    EXPECT_FALSE(board->isLevelDecided());
    // The touch comes back after the turn's delay and the wait that the drop from row 1 asks for.
    const double back = board->getLargestDelay() + board->getTurnEndExtraDelay();
    EXPECT_GT(board->getTurnEndExtraDelay(), 0.5f);
    harness.step(back - 0.05);
    EXPECT_FALSE(board->isBoardTouchEnabled());
    harness.step(0.1);
    EXPECT_TRUE(board->isBoardTouchEnabled());
}

TEST_F(TurnChainTest, ALevelIsWonByClearingAndByRescueButNotByAnEmptyRescueTarget) {
    struct Case {
        const char* name;
        Level level;
        int shotColumn;
        bool won;
    };
    Level cleared;
    cleared.header(qb::kHeaderRescueTargets, 0).cell(0, 4, 2).cell(0, 5, 2).cell(0, 6, 2);
    Level rescued;
    rescued.header(qb::kHeaderRescueTargets, 1).row(0, 1).cell(1, 4, 2, 0, 52).cell(1, 5, 2).cell(1, 6, 2);
    Level noTargets;  // bubbles left and no targets: nothing to count the win by
    noTargets.header(qb::kHeaderRescueTargets, 0).row(0, 1).cell(1, 4, 2).cell(1, 5, 2).cell(1, 6, 2);
    const Case cases[] = {
        {"cleared", cleared, 6, true}, {"rescued", rescued, 6, true}, {"no targets", noTargets, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = c.level.record.cell(qb::kLevelKindPlane, 1, 6) ? 1 : 0;
        BubbleBoardLayer* board = start(c.level);
        board->setRemainingBubbleCount(7);
        land(board, row, c.shotColumn);
        const int left = board->getRemainingBubbleCount();  // after the reload
        harness.step(0.45);
        EXPECT_EQ(board->isLevelWon(), c.won);
        if (c.won) {
            EXPECT_EQ(board->getWonShotsLeft(), left);
            EXPECT_EQ(qb::getStoredInt("ConsecutiveVictories", 0), 1);
            qb::setStoredInt("ConsecutiveVictories", 0);
        }
    }
}

TEST_F(TurnChainTest, ALossAtZeroShotsOpensOneOutOfMovesOffer) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).row(0, 1).cell(1, 4, 2).cell(1, 5, 2);
    BubbleBoardLayer* board = start(level);
    board->setRemainingBubbleCount(0);
    land(board, 1, 5);
    harness.step(0.45);
    EXPECT_TRUE(board->isLevelDecided());
    EXPECT_FALSE(board->isLevelWon());
    EXPECT_EQ(listener.count("gameOver"), 0);
    harness.step(0.7);
    EXPECT_EQ(listener.count("gameOver"), 1);
}

TEST_F(TurnChainTest, AShotTargetArrivingAfterTheWinChangesNothing) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).cell(0, 4, 2).cell(0, 5, 2).cell(0, 6, 2);
    BubbleBoardLayer* board = start(level);
    board->setRemainingBubbleCount(3);
    land(board, 0, 6);
    const int left = board->getRemainingBubbleCount();
    harness.step(0.45);
    ASSERT_TRUE(board->isLevelWon());
    board->onShotTargetArrived(false);
    EXPECT_FALSE(board->isLevelDecided());
    EXPECT_EQ(board->getRemainingBubbleCount(), left);
}

TEST_F(TurnChainTest, TheBonusPaysFiveHundredPerShotBeforeTheWonHandOff) {
    for (int shots : {0, 10}) {
        SCOPED_TRACE(shots);
        listener.calls.clear();
        listener.points.clear();
        Level level;
        level.header(qb::kHeaderRescueTargets, 0).cell(0, 4, 2).cell(0, 5, 2).cell(0, 6, 2);
        BubbleBoardLayer* board = start(level);
        board->setRemainingBubbleCount(shots + 1);  // the reload after the shot spends one
        land(board, 0, 6);
        harness.step(0.45);
        ASSERT_TRUE(board->isLevelWon());
        // The bonus starts 1.5 s after the win.
        harness.step(1.5);
        EXPECT_EQ(listener.count("winLayer"), 0);
        int bonusAtHandOff = -1;
        for (int f = 0; f < 5 * 60 && bonusAtHandOff < 0; ++f) {
            harness.frames(1);
            if (listener.count("winLayer") > 0) bonusAtHandOff = pointsOf(500);
        }
        EXPECT_EQ(bonusAtHandOff, shots);
        EXPECT_EQ(board->getRemainingBubbleCount(), 0);
        EXPECT_EQ(listener.count("winLayer"), 1);
        qb::setStoredInt("ConsecutiveVictories", 0);
    }
}

}  // namespace
