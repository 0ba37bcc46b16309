// Matching, popping in order of distance, scores and the freeing of rescue targets.
#include "board/specials/rescue_part.h"
#include "eng/base/ref.h"
#include "resolve_fixture.h"

namespace {

using boardtest::Level;
using boardtest::ResolveTest;
using qb::Bubble;
using qb::BubbleBoardLayer;

class MatchAndPopTest : public ResolveTest {};

TEST_F(MatchAndPopTest, TwoStayThreePopInOrderOfDistance) {
    // Row 1 is unshifted: (1, 0), (1, 1) and the shot at (1, 2) touch along the row.
    Level pair;
    pair.row(0, 1).cell(1, 0, 2).cell(1, 1, 2);
    BubbleBoardLayer* board = start(pair);
    land(board, 1, 1);
    EXPECT_EQ(board->getGroupCounter(), 2);
    harness.step(1.0);
    ASSERT_NE(board->bubbleAt(1, 0), nullptr);
    ASSERT_NE(board->bubbleAt(1, 1), nullptr);
    EXPECT_TRUE(board->bubbleAt(1, 0)->isVisible());
    EXPECT_FALSE(board->bubbleAt(1, 0)->getIsSame());
    EXPECT_FALSE(board->bubbleAt(1, 1)->getIsSame());
    EXPECT_EQ(board->getStreakLevel(), 1);

    Level three;
    three.row(0, 1).cell(1, 0, 2).cell(1, 1, 2).cell(1, 2, 2);
    board = start(three);
    eng::RefPtr<Bubble> nearest(board->bubbleAt(1, 1));
    eng::RefPtr<Bubble> farthest(board->bubbleAt(1, 0));
    eng::RefPtr<Bubble> shot(land(board, 1, 2));
    EXPECT_EQ(board->getGroupCounter(), 3);
    // The cells are free at once; the sprites pop 0.03 s per cell of distance later.
    EXPECT_EQ(board->bubbleAt(1, 0), nullptr);
    EXPECT_EQ(board->bubbleAt(1, 1), nullptr);
    EXPECT_EQ(board->bubbleAt(1, 2), nullptr);
    EXPECT_FLOAT_EQ(board->getLargestDelay(), 0.1f);  // 0.06 s of pops, then the turn's own 0.1 s
    harness.frames(1);                                // 0.017 s
    EXPECT_FALSE(shot->isVisible());
    EXPECT_TRUE(nearest->isVisible());
    harness.frames(1);  // 0.033 s
    EXPECT_FALSE(nearest->isVisible());
    EXPECT_TRUE(farthest->isVisible());
    harness.frames(2);  // 0.067 s
    EXPECT_FALSE(farthest->isVisible());
    EXPECT_EQ(board->getStreakLevel(), 2);
    EXPECT_EQ(board->getComboCount(), 1);
    EXPECT_EQ(board->getMatchStreak(), 1);
}

TEST_F(MatchAndPopTest, PoppedBubblesScoreTwentyEachAndPayTheStreakInCoins) {
    Level level;
    level.row(0, 1).cell(1, 0, 2).cell(1, 1, 2).cell(1, 2, 2).cell(1, 5, 3).cell(1, 6, 3).cell(1, 7, 3);
    BubbleBoardLayer* board = start(level);
    const int coinsBefore = BubbleBoardLayer::streakCoinsCount;
    land(board, 1, 2);
    // Labels show 0.4 s after their pop.
    harness.step(0.3);
    EXPECT_EQ(pointsOf(20), 0);
    harness.step(0.3);
    EXPECT_EQ(pointsOf(20), 3);
    EXPECT_EQ(board->getShotPoints(), 60);
    EXPECT_EQ(BubbleBoardLayer::streakCoinsCount - coinsBefore, 3);  // streak level 1
    harness.step(2.0);
    land(board, 1, 7);
    EXPECT_EQ(BubbleBoardLayer::streakCoinsCount - coinsBefore, 3 + 3 * 2);
}

TEST_F(MatchAndPopTest, AGroupHoldingARescueTargetFreesItAndRaisesTheCount) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 2).row(0, 1).cell(1, 3, 2, 0, 52).cell(1, 4, 2).cell(1, 5, 2);
    BubbleBoardLayer* board = start(level);
    ASSERT_NE(board->part<qb::RescuePart>()->rescueHolderAt(1, 3), nullptr);
    land(board, 1, 5);
    EXPECT_EQ(board->getNormalBubbleSubTolboCount(), 1);
    EXPECT_EQ(board->part<qb::RescuePart>()->rescueHolderAt(1, 3), nullptr);
    EXPECT_EQ(listener.count("targetFly"), 1);
    harness.step(3.0);
    EXPECT_EQ(listener.count("rescued"), 1);
    EXPECT_EQ(pointsOf(510), 1);
    EXPECT_EQ(pointsOf(20), 2);
    // One target of two left: the level plays on.
    EXPECT_FALSE(board->isLevelWon());
}

TEST_F(MatchAndPopTest, TheGroupSearchSkipsRefusedKindsAndStopsAtChains) {
    // (1, 1) is a neutral bubble between two reds; a locked red joins nothing.
    Level level;
    level.row(0, 1).cell(1, 0, 2).cell(1, 1, 11).cell(1, 2, 2).cell(1, 3, 2).cell(1, 4, 17, 2);
    BubbleBoardLayer* board = start(level);
    Bubble* shot = board->bubbleAt(1, 3);
    board->resetGroupCounter();
    board->markGroup(1, 3, shot->getFlag(), 2);
    EXPECT_EQ(board->getGroupCounter(), 2);
    EXPECT_FALSE(board->bubbleAt(1, 0)->getIsSame());
    EXPECT_FALSE(board->bubbleAt(1, 4)->getIsSame());
}

TEST_F(MatchAndPopTest, ANeighbourThatConsumesTheShotPopsItEvenWithoutAGroup) {
    // A leaf next to the landing cell takes the shot with it; a neutral bubble leaves it alone.
    Level level;
    level.row(0, 1).cell(1, 0, 116).cell(1, 1, 2).cell(1, 5, 11).cell(1, 6, 3);
    BubbleBoardLayer* board = start(level);
    land(board, 1, 1);
    EXPECT_EQ(board->bubbleAt(1, 1), nullptr);
    EXPECT_TRUE(board->wasShotConsumed());
    harness.step(2.0);
    land(board, 1, 6);
    EXPECT_NE(board->bubbleAt(1, 6), nullptr);
    EXPECT_FALSE(board->wasShotConsumed());
}

}  // namespace
