// The shooter queue: the colour choice, the swap and the reload.
#include <map>

#include "board_fixture.h"
#include "eng/io/clock.h"

namespace {

using boardtest::BoardTest;
using boardtest::Level;
using qb::BubbleBoardLayer;

class QueueTest : public BoardTest {
  protected:
    QueueTest() {
        start.shooterSlots[0] = eng::Vec2(360, 165);
        start.shooterSlots[1] = eng::Vec2(428, 92);
        start.shooterSlots[2] = eng::Vec2(323, 80);
    }
    BubbleBoardLayer* ready(const Level& level) {
        BubbleBoardLayer* board = build(level);
        harness.step(introSeconds(board->getRowsInUse()) + 0.5);
        return board;
    }
    int played(const std::string& sound) {
        int n = 0;
        for (const auto& p : harness.audio().playedPaths()) n += p.find(sound) != std::string::npos;
        return n;
    }
};

// Row 0 of colour 3 (11, exposed through the gap at column 5 of row 1), and under it exposed groups of
// blue (5), red (3) and green (2).
Level threeGroups() {
    Level level;
    level.row(0, 3);
    for (int c = 0; c < 5; ++c) level.cell(1, c, 1);
    for (int c = 6; c < 9; ++c) level.cell(1, c, 2);
    level.cell(1, 9, 4).cell(1, 10, 4);
    return level;
}

TEST_F(QueueTest, TheFirstColoursFollowTheLargestExposedGroups) {
    BubbleBoardLayer* board = ready(threeGroups());
    // On an early level the three bubbles of set-up always take groups 1, 2 and 3 (by size).
    const qb::BubbleType expected[3] = {3, 1, 2};
    for (int g = 0; g < 3; ++g) {
        board->setColoursGenerated(g);
        EXPECT_EQ(board->pickNextShooterColour(), expected[g]) << "colour " << g;
    }
    EXPECT_EQ(board->getColoursGenerated(), 3);
}

TEST_F(QueueTest, LaterColoursComeFromTheGroupsOrTheBoardAndRepeatWithTheSeed) {
    BubbleBoardLayer* board = ready(threeGroups());
    auto draw = [board](long seed) {
        eng::clock::setFixedEpoch(1800000000);
        srand48(seed);
        board->setColoursGenerated(3);
        std::vector<qb::BubbleType> colours;
        for (int i = 0; i < 200; ++i) colours.push_back(board->pickNextShooterColour());
        return colours;
    };
    const auto first = draw(7);
    EXPECT_EQ(draw(7), first);
    EXPECT_NE(draw(8), first);
    std::map<qb::BubbleType, int> seen;
    for (qb::BubbleType c : first) ++seen[c];
    for (const auto& [colour, n] : seen) {
        EXPECT_TRUE(colour == 1 || colour == 2 || colour == 3 || colour == 4) << colour;
    }
    // The largest groups' colours are drawn more often than the smallest group's.
    EXPECT_GT(seen[3], seen[4]);
    EXPECT_GT(seen[1], seen[4]);
}

TEST_F(QueueTest, WithoutPairsEachExposedColourIsEquallyLikely) {
    Level level;
    level.row(0, 3);
    level.cell(1, 2, 1).cell(1, 7, 2);
    BubbleBoardLayer* board = ready(level);
    std::map<qb::BubbleType, int> seen;
    board->setColoursGenerated(3);
    // Row 0 would be a large group of colour 3; rocks take it out of the choice, leaving two singles.
    for (int c = 0; c < 11; ++c) board->bubbleAt(0, c)->setOverlayType(qb::kOverlayRock);
    for (int i = 0; i < 400; ++i) ++seen[board->pickNextShooterColour()];
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1], 200, 50);
    EXPECT_NEAR(seen[2], 200, 50);
}

TEST_F(QueueTest, SwapExchangesCurrentAndNextFromTheSwapArea) {
    BubbleBoardLayer* board = ready(threeGroups());
    qb::Bubble* current = board->getCurrentBubble();
    qb::Bubble* next = board->getNextBubble();
    harness.touchDown(eng::Vec2(420, 170));
    harness.touchUp(eng::Vec2(420, 170));
    EXPECT_EQ(board->getCurrentBubble(), next);
    EXPECT_EQ(board->getNextBubble(), current);
    EXPECT_EQ(listener.count("swap"), 1);
    EXPECT_EQ(played("yk_clo_russian"), 1);
    harness.step(0.3);
    EXPECT_EQ(next->getPosition(), eng::Vec2(360, 165));
    EXPECT_EQ(current->getPosition(), eng::Vec2(428, 92));

    // A release on the HUD's own swap button leaves the swap to the button.
    harness.touchDown(eng::Vec2(300, 100));
    harness.touchUp(eng::Vec2(300, 100));
    EXPECT_EQ(board->getCurrentBubble(), next);

    // With one shot left there is nothing to swap with.
    board->setRemainingBubbleCount(1);
    board->swapShooterBubbles();
    EXPECT_EQ(board->getCurrentBubble(), next);
    EXPECT_EQ(played("yk_clo_russian"), 1);
}

TEST_F(QueueTest, AReloadBringsTheNextBubbleUpAndSpendsAShot) {
    struct Case {
        int shotsBefore;
        bool thirdBall;
        bool nextShown;
        bool thirdShown;
    };
    const Case cases[] = {{3, false, true, false},
                          {2, false, false, false},
                          {4, true, true, true},
                          {3, true, true, false},
                          {1, true, false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE("shots " + std::to_string(k.shotsBefore) + (k.thirdBall ? " third ball" : ""));
        BubbleBoardLayer* board = ready(threeGroups());
        board->setRemainingBubbleCount(k.shotsBefore);
        board->setThirdBallOn(k.thirdBall);
        qb::Bubble* next = board->getNextBubble();
        board->reloadShooter();
        EXPECT_TRUE(board->isReloading());
        harness.step(0.25);
        EXPECT_FALSE(board->isReloading());
        EXPECT_EQ(board->getCurrentBubble(), next);
        EXPECT_EQ(next->getPosition(), eng::Vec2(360, 165));
        EXPECT_EQ(board->getRemainingBubbleCount(), k.shotsBefore - 1);
        EXPECT_EQ(board->getNextBubble()->isVisible(), k.nextShown);
        EXPECT_EQ(board->getThirdBubble()->isVisible(), k.thirdShown);
        EXPECT_EQ(listener.shots.back(), k.shotsBefore - 1);
        board->removeFromParentAndCleanup(true);
        harness.frames(1);
    }
}

TEST_F(QueueTest, TheEndOfTurnRecolourSparesBoosterBalls) {
    Level level;
    level.row(0, 1);
    BubbleBoardLayer* board = ready(level);
    board->reskinBubble(board->getNextBubble(), 3);       // a colour gone from the board
    board->reskinBubble(board->getCurrentBubble(), 106);  // a booster ball armed on the shooter
    board->refreshQueuedColours();
    EXPECT_EQ(board->getNextBubble()->getType(), 1);
    EXPECT_EQ(board->getCurrentBubble()->getType(), 106);
}

}  // namespace

namespace {

TEST_F(QueueTest, OnlyTheReloadThatLeavesFiveShotsStartsTheLastMovesNotice) {
    struct Case {
        int shotsBefore, notices;
    };
    const Case cases[] = {{7, 0}, {6, 1}, {5, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE("shots " + std::to_string(k.shotsBefore));
        listener.calls.clear();
        BubbleBoardLayer* board = ready(threeGroups());
        board->setRemainingBubbleCount(k.shotsBefore);
        board->reloadShooter();
        harness.step(0.25);
        EXPECT_EQ(listener.count("lastMoves"), k.notices);
        board->removeFromParentAndCleanup(true);
        harness.frames(1);
    }
}

// Shots given back by a collected target after the reload of the last shot: the reload left the
// shooter with the hidden next bubble.
TEST_F(QueueTest, ShotsFromATargetShowTheShooterAndTheQueueAgain) {
    struct Case {
        bool addsShots;
        int shots;
        bool currentShown, nextShown;
    };
    const Case cases[] = {{true, 2, true, true}, {false, 0, false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.addsShots ? "+2" : "-2");
        BubbleBoardLayer* board = ready(threeGroups());
        board->setRemainingBubbleCount(2);
        board->reloadShooter();
        harness.step(0.25);
        ASSERT_FALSE(board->getNextBubble()->isVisible());
        board->reloadShooter();
        harness.step(0.25);
        ASSERT_EQ(board->getRemainingBubbleCount(), 0);
        ASSERT_FALSE(board->getCurrentBubble()->isVisible());
        board->onShotTargetArrived(k.addsShots);
        EXPECT_EQ(board->getRemainingBubbleCount(), k.shots);
        EXPECT_EQ(board->getCurrentBubble()->isVisible(), k.currentShown);
        EXPECT_EQ(board->getNextBubble()->isVisible(), k.nextShown);
        EXPECT_FALSE(board->getThirdBubble()->isVisible());
        board->removeFromParentAndCleanup(true);
        harness.frames(1);
    }
}

// A bubble under a chain joins its colour's group but the group does not grow through it, in the
// group search and in the shooter's colour choice alike. Reds (1, 1..5) with the overlay at (1, 3);
// blues (1, 7..10) are four.
TEST_F(QueueTest, AChainedBubbleEndsItsGroupForTheSearchAndTheColourChoice) {
    struct Case {
        qb::BubbleType overlay;
        int groupFromTheRight;
        qb::BubbleType firstColour;
    };
    const Case cases[] = {{0, 5, qb::kKindRed},   {20, 3, qb::kKindBlue}, {45, 3, qb::kKindBlue},
                          {50, 3, qb::kKindBlue}, {5, 3, qb::kKindBlue},  {30, 3, qb::kKindBlue}};
    for (const Case& k : cases) {
        SCOPED_TRACE("overlay " + std::to_string(k.overlay));
        Level level;
        level.row(0, qb::kKindNeutral);
        for (int c = 1; c <= 5; ++c) level.cell(1, c, qb::kKindRed);
        for (int c = 7; c <= 10; ++c) level.cell(1, c, qb::kKindBlue);
        BubbleBoardLayer* board = ready(level);
        board->bubbleAt(1, 3)->setOverlayType(k.overlay);
        board->resetGroupCounter();
        board->markGroup(1, 5, board->bubbleAt(1, 5)->getFlag(), qb::kKindRed);
        EXPECT_EQ(board->getGroupCounter(), k.groupFromTheRight);
        // The first colour of a level goes to the largest exposed group.
        board->setColoursGenerated(0);
        EXPECT_EQ(board->pickNextShooterColour(), k.firstColour);
        board->removeFromParentAndCleanup(true);
        harness.frames(1);
    }
}

// The HUD's swap button answers whatever finger lifts on it: while the shot is out it must not bring
// the shot back into the queue, where the reload would fire it again from its cell.
TEST_F(QueueTest, NoSwapWhileTheShotIsOut) {
    BubbleBoardLayer* board = ready(threeGroups());
    board->setRemainingBubbleCount(10);
    qb::Bubble* shot = board->getCurrentBubble();
    qb::Bubble* next = board->getNextBubble();
    board->launchShot(eng::Vec2(360, 900));
    harness.step(0.15);
    board->swapShooterBubbles();
    EXPECT_EQ(board->getCurrentBubble(), shot);
    EXPECT_EQ(board->getNextBubble(), next);
    harness.step(3.0);
    EXPECT_EQ(board->getCurrentBubble(), next);
    EXPECT_NE(board->getNextBubble(), shot);
    EXPECT_EQ(board->getRemainingBubbleCount(), 9);
}

}  // namespace
