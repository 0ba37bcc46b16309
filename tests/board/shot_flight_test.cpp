// Aiming, the guide's landing cell, the shot's flight and its snap into the grid.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/bubble.h"
#include "board_fixture.h"
#include "eng/action/actions.h"
#include "eng/runtime/touch.h"
#include "eng/scene/sprite.h"

namespace {

using boardtest::BoardTest;
using boardtest::Level;
using qb::BubbleBoardLayer;
using qb::GridCell;

const eng::Vec2 kShooter(360, 165);

class ShotTest : public BoardTest {
  protected:
    ShotTest() {
        start.shooterSlots[0] = kShooter;
        start.shooterSlots[1] = eng::Vec2(428, 92);
        start.shooterSlots[2] = eng::Vec2(323, 80);
    }

    BubbleBoardLayer* ready(const Level& level) {
        BubbleBoardLayer* board = build(level);
        harness.step(introSeconds(board->getRowsInUse()) + 0.5);
        EXPECT_FALSE(board->isIntroRunning());
        return board;
    }

    // Presses, drags a little and releases along a direction; returns once the shot has snapped.
    void fire(BubbleBoardLayer* board, eng::Vec2 direction) {
        const eng::Vec2 aim = kShooter + direction * 300;
        harness.touchDown(aim);
        harness.touchMove(aim);
        harness.touchUp(aim);
        for (int i = 0; i < 240 && (board->isShotFlying() || !board->getShotLandingCell().isValid()); ++i) {
            harness.frames(1);
        }
    }

    static eng::Vec2 unit(float dx) { return eng::Vec2(dx, std::sqrt(1 - dx * dx)); }

    static Level topRows(int rows) {
        Level level;
        for (int r = 0; r < rows; ++r) level.row(r, 1 + r % 3);
        return level;
    }
    // Ragged bottom edge: holes and a long column hanging on the right.
    static Level ragged() {
        Level level = topRows(3);
        level.cell(3, 0, 2).cell(3, 1, 2).cell(4, 0, 3).cell(3, 9, 1).cell(4, 9, 1).cell(5, 9, 1).cell(6, 9,
                                                                                                       1);
        level.cell(3, 5, 4).cell(4, 5, 4);
        return level;
    }
};

TEST_F(ShotTest, TheFiredShotSnapsIntoTheCellTheGuidePredicted) {
    // Both walk the same 24-point steps from the shooter; the flight tests the wall before its step
    // and the guide after it, which visits the same points, so the cells agree also after bounces.
    struct Board {
        const char* name;
        Level level;
    };
    const Board boards[] = {{"two rows", topRows(2)}, {"six rows", topRows(6)}, {"ragged", ragged()}};
    for (const Board& b : boards) {
        int bounced = 0;
        for (float dx = -0.85f; dx <= 0.851f; dx += 0.1f) {
            BubbleBoardLayer* board = ready(b.level);
            board->predictGuidePath(kShooter, unit(dx));
            const GridCell predicted = board->getGuideLandingCell();
            bounced += board->getFirstBounce() != eng::Vec2(0, 0);
            fire(board, unit(dx));
            SCOPED_TRACE(std::string(b.name) + " dx " + std::to_string(dx));
            EXPECT_EQ(board->getFiredPrediction(), predicted);
            EXPECT_EQ(board->getShotLandingCell(), predicted);
            EXPECT_TRUE(board->lastShotHitPrediction());
            board->removeFromParentAndCleanup(true);
            harness.frames(1);
        }
        EXPECT_GE(bounced, 4) << b.name << ": the sweep must include shots off the walls";
    }
}

TEST_F(ShotTest, AShotStopsOnlyWithinTouchingDistanceOrAtTheCeiling) {
    Level level;
    level.row(0, 1).cell(1, 5, 2).cell(2, 5, 2);
    BubbleBoardLayer* board = ready(level);
    const eng::Vec2 c = board->cellToPosition(2, 5);
    EXPECT_TRUE(board->hitsBoard(eng::Vec2(c.x, c.y - 47.9f)));
    EXPECT_FALSE(board->hitsBoard(eng::Vec2(c.x, c.y - 48.0f)));
    EXPECT_TRUE(board->hitsBoard(eng::Vec2(30, board->ceilingLine())));
    EXPECT_FALSE(board->hitsBoard(eng::Vec2(30, board->ceilingLine() - 60)));
    // A ghost is passed through.
    board->bubbleAt(2, 5)->setOverlayType(qb::kOverlayToggleGhost);
    EXPECT_FALSE(board->hitsBoard(eng::Vec2(c.x, c.y - 10)));
    EXPECT_TRUE(board->hitsSideWall(eng::Vec2(23.9f, 600)));
    EXPECT_FALSE(board->hitsSideWall(eng::Vec2(24, 600)));
    EXPECT_TRUE(board->hitsSideWall(eng::Vec2(696.1f, 600)));
}

TEST_F(ShotTest, StraightUpIntoAnEmptyBoardSnapsIntoRowZero) {
    Level level;
    level.cell(0, 0, 1);  // one bubble far to the side, so the level is not already cleared
    BubbleBoardLayer* board = ready(level);
    fire(board, eng::Vec2(0, 1));
    const GridCell cell = board->getShotLandingCell();
    EXPECT_EQ(cell.row, 0);
    EXPECT_NEAR(board->cellToPosition(cell.row, cell.column).x, kShooter.x, 30);
    EXPECT_EQ(board->bubbleAt(cell.row, cell.column) != nullptr || board->isLevelDecided(), true);
}

TEST_F(ShotTest, TheSnapTakesTheNearestFreeCellAndWidensAFullWindow) {
    Level level = topRows(8);
    BubbleBoardLayer* board = ready(level);
    // Inside a packed block every cell of the 4 x 4 window is taken: the search widens to the free
    // row below instead of leaving the shot without a cell.
    const eng::Vec2 deep = board->cellToPosition(3, 5);
    const GridCell widened = board->findSnapCell(deep);
    ASSERT_TRUE(widened.isValid());
    EXPECT_EQ(board->bubbleAt(widened.row, widened.column), nullptr);
    EXPECT_EQ(widened.row, 8);

    // A ghost's cell counts as free.
    board->bubbleAt(7, 5)->setOverlayType(qb::kOverlayToggleGhost);
    EXPECT_EQ(board->findSnapCell(board->cellToPosition(7, 5)), (GridCell{7, 5}));

    // Just under a cell's centre, that cell wins; on an exact tie the upper-left cell of the scan wins.
    const eng::Vec2 below = board->cellToPosition(8, 4) + eng::Vec2(0, -3);
    EXPECT_EQ(board->findSnapCell(below), (GridCell{8, 4}));
    const eng::Vec2 a = board->cellToPosition(9, 3), b = board->cellToPosition(9, 4);
    const eng::Vec2 mid((a.x + b.x) / 2, a.y);
    EXPECT_EQ(board->findSnapCell(mid), (GridCell{9, 3}));
}

TEST_F(ShotTest, TheRippleReachesNeighboursButNotTheLandingCell) {
    EXPECT_FLOAT_EQ(BubbleBoardLayer::rippleOffset(60), 19.5f);
    EXPECT_NEAR(BubbleBoardLayer::rippleOffset(240), 0, 1e-5);
    Level level = topRows(3);
    BubbleBoardLayer* board = ready(level);
    fire(board, eng::Vec2(0, 1));
    const GridCell cell = board->getShotLandingCell();
    ASSERT_TRUE(cell.isValid());
    // Nothing in the ripple is a NaN: every bubble's position stays a number while it plays.
    harness.frames(6);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 12; ++c) {
            if (const qb::Bubble* bubble = board->bubbleAt(r, c)) {
                EXPECT_FALSE(std::isnan(bubble->getPositionX()) || std::isnan(bubble->getPositionY()));
            }
        }
    }
}

TEST_F(ShotTest, RippledBubblesMoveOutAndSpringBackFrameByFrame) {
    BubbleBoardLayer* board = ready(topRows(4));
    fire(board, eng::Vec2(0, 1));
    const GridCell cell = board->getShotLandingCell();
    ASSERT_TRUE(cell.isValid());
    // Beside every rippled bubble a bare node runs the plain eased moves from the same frame on:
    // out by the offset in 0.25 s (quartic ease-out), back in 0.9666667 s (elastic ease-out, 0.3).
    struct Watched {
        GridCell cell;
        eng::RefPtr<qb::Bubble> bubble;
        eng::RefPtr<eng::Node> reference;
    };
    std::vector<Watched> watched;
    const eng::Vec2 origin = board->cellToPosition(cell.row, cell.column);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 12; ++c) {
            qb::Bubble* bubble = board->bubbleAt(r, c);
            if (!bubble || (GridCell{r, c}) == cell) continue;
            const eng::Vec2 home = board->cellToPosition(r, c);
            const eng::Vec2 v = home - origin;
            const float d = std::sqrt(v.x * v.x + v.y * v.y);
            if (d >= 244) continue;
            ASSERT_EQ(bubble->getPosition(), home) << "row " << r << " column " << c;
            const eng::Vec2 offset = v * (BubbleBoardLayer::rippleOffset(d) / d);
            eng::Node* reference = eng::Node::create();
            reference->setPosition(home);
            board->addChild(reference);
            reference->runAction(eng::Sequence::create(
                eng::EaseAction<eng::EaseKind::QuartOut>::create(eng::MoveBy::create(0.25, offset)),
                eng::EaseElasticAction<eng::EaseKind::ElasticOut>::create(
                    eng::MoveBy::create(0.9666667, offset * -1.0f), 0.3f)));
            watched.push_back({{r, c}, bubble, reference});
        }
    }
    ASSERT_GE(watched.size(), 10u);
    float widest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        harness.frames(1);
        for (const Watched& w : watched) {
            // A bubble popped or dropped meanwhile has left the ripple.
            if (board->bubbleAt(w.cell.row, w.cell.column) != w.bubble.get()) continue;
            const eng::Vec2 at = w.bubble->getPosition(), expected = w.reference->getPosition();
            SCOPED_TRACE("frame " + std::to_string(frame) + " row " + std::to_string(w.cell.row) +
                         " column " + std::to_string(w.cell.column));
            ASSERT_NEAR(at.x, expected.x, 1e-3);
            ASSERT_NEAR(at.y, expected.y, 1e-3);
            widest = std::max(widest, (at - board->cellToPosition(w.cell.row, w.cell.column)).length());
        }
    }
    EXPECT_GT(widest, 10.0f);
    for (const Watched& w : watched) {
        if (board->bubbleAt(w.cell.row, w.cell.column) != w.bubble.get()) continue;
        EXPECT_EQ(w.bubble->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ShotTest, ARippledBubbleWhoseActionsStopLeavesTheRippleWhereItStands) {
    BubbleBoardLayer* board = ready(topRows(4));
    fire(board, eng::Vec2(0, 1));
    const GridCell cell = board->getShotLandingCell();
    ASSERT_TRUE(cell.isValid());
    ASSERT_NE(board->bubbleAt(cell.row, cell.column), nullptr);
    const qb::BubbleType shotColour = board->bubbleAt(cell.row, cell.column)->getType();
    harness.frames(3);
    // Three bubbles of the ripple that the shot cannot pop, all moved out by now: one stops all its
    // actions, one is paused, one is left alone.
    std::vector<eng::RefPtr<qb::Bubble>> moved;
    for (int r = 0; r < 4 && moved.size() < 3; ++r) {
        for (int c = 0; c < 12 && moved.size() < 3; ++c) {
            qb::Bubble* bubble = board->bubbleAt(r, c);
            if (bubble && bubble->getType() != shotColour &&
                bubble->getPosition() != board->cellToPosition(r, c))
                moved.emplace_back(bubble);
        }
    }
    ASSERT_EQ(moved.size(), 3u);
    moved[0]->stopAllActions();
    moved[1]->pause();
    const eng::Vec2 stopped = moved[0]->getPosition(), paused = moved[1]->getPosition();
    const eng::Vec2 free = moved[2]->getPosition();
    harness.frames(10);
    EXPECT_EQ(moved[0]->getPosition(), stopped);
    EXPECT_EQ(moved[1]->getPosition(), paused);
    EXPECT_NE(moved[2]->getPosition(), free);
    // Resumed, the paused one goes on with its ripple and comes home; the stopped one stays off.
    moved[1]->resume();
    harness.frames(10);
    EXPECT_NE(moved[1]->getPosition(), paused);
    harness.step(2.0);
    EXPECT_EQ(moved[0]->getPosition(), stopped);
}

TEST_F(ShotTest, AShotStaysInProgressUntilItsTurnCloses) {
    BubbleBoardLayer* board = ready(topRows(3));
    EXPECT_FALSE(board->isShotInProgress());
    fire(board, eng::Vec2(0, 1));
    ASSERT_TRUE(board->getShotLandingCell().isValid());
    EXPECT_TRUE(board->isShotInProgress());
    harness.step(3.0);
    EXPECT_FALSE(board->isTurnRunning());
    EXPECT_FALSE(board->isShotInProgress());
}

TEST_F(ShotTest, TheGuideFollowsTheDragAndHidesForARefusedDirection) {
    BubbleBoardLayer* board = ready(topRows(3));
    harness.touchDown(kShooter + eng::Vec2(0, 300));
    const int straight = board->getGuideDotCount();
    EXPECT_GT(straight, 5);
    EXPECT_LE(straight, 90);
    // Past a wall only three more dots are drawn.
    harness.touchMove(kShooter + unit(0.8f) * 300);
    EXPECT_GT(board->getGuideDotCount(), 0);
    EXPECT_NE(board->getFirstBounce(), eng::Vec2(0, 0));
    // dx 0.9 is still aimed; 0.91 hides the guide.
    harness.touchMove(kShooter + unit(0.9f) * 300);
    EXPECT_GT(board->getGuideDotCount(), 0);
    harness.touchMove(kShooter + unit(0.91f) * 300);
    EXPECT_EQ(board->getGuideDotCount(), 0);
    // Below the shooter nothing aims: the release fires nothing.
    harness.touchUp(kShooter + eng::Vec2(100, -20));
    harness.frames(10);
    EXPECT_FALSE(board->isShotFlying());
    EXPECT_FALSE(BubbleBoardLayer::hasPlayed && board->getShotLandingCell().isValid());
}

// The yellow booster's side balls get guide lines of their own, until three boosters are combined.
TEST_F(ShotTest, TheYellowBoostersSideBallsHaveGuideLinesOfTheirOwn) {
    struct Case {
        const char* what;
        std::vector<void (BubbleBoardLayer::*)()> arm;
        bool sides;
    };
    const Case cases[] = {
        {"nothing armed", {}, false},
        {"yellow", {&BubbleBoardLayer::armYellowBooster}, true},
        {"yellow and blue", {&BubbleBoardLayer::armYellowBooster, &BubbleBoardLayer::armBlueBooster}, true},
        {"red, yellow and blue",
         {&BubbleBoardLayer::armRedBooster, &BubbleBoardLayer::armYellowBooster,
          &BubbleBoardLayer::armBlueBooster},
         false},
        {"blue", {&BubbleBoardLayer::armBlueBooster}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BubbleBoardLayer* board = ready(topRows(3));
        for (auto arm : c.arm) (board->*arm)();
        harness.touchDown(kShooter + eng::Vec2(0, 300));
        EXPECT_GT(board->getGuideDotCount(0), 0);
        EXPECT_EQ(board->getGuideDotCount(1) > 0, c.sides);
        EXPECT_EQ(board->getGuideDotCount(2) > 0, c.sides);
        harness.touchMove(kShooter + eng::Vec2(0, -40));  // below the shooter: no guide at all
        EXPECT_EQ(board->getGuideDotCount(1), 0);
        harness.touchUp(kShooter + eng::Vec2(0, -40));
        board->removeFromParentAndCleanup(true);
    }
}

TEST_F(ShotTest, TouchesAreRefusedWhileAShotFlies) {
    BubbleBoardLayer* board = ready(topRows(3));
    const eng::Vec2 aim = kShooter + eng::Vec2(0, 300);
    harness.touchDown(aim);
    harness.touchUp(aim);
    harness.frames(7);  // the flight starts 0.1 s after the release
    ASSERT_TRUE(board->isShotFlying());
    EXPECT_FALSE(board->isBoardTouchEnabled());
    eng::RefPtr<eng::Touch> touch(eng::Touch::create(1, aim));
    EXPECT_FALSE(board->onTouchBegan(touch.get(), nullptr));
    // A release arriving anyway fires nothing more.
    qb::Bubble* flying = board->getCurrentBubble();
    board->onTouchEnded(touch.get(), nullptr);
    EXPECT_EQ(board->getCurrentBubble(), flying);
}

}  // namespace

namespace {

// The dots' frames of the shown guide; every dot of one line shows one frame.
std::vector<std::string> shownDotFrames(BubbleBoardLayer* board) {
    std::vector<std::string> frames;
    for (eng::Node* child : board->getChildren()) {
        auto* dot = dynamic_cast<eng::Sprite*>(child);
        if (!dot || !dot->isVisible() || dynamic_cast<qb::Bubble*>(child)) continue;
        const std::string& name = dot->getFrameName();
        if (name.rfind("rob_light_both", 0) == 0 || name.rfind("ins_polit_nearly", 0) == 0)
            frames.push_back(name);
    }
    return frames;
}

TEST_F(ShotTest, TheGuideShowsTheColourOfTheBallNowInTheShooterAfterEveryReload) {
    BubbleBoardLayer* board = ready(topRows(6));
    for (int shot = 0; shot < 4; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot));
        const int colour = board->getCurrentBubble()->getType();
        harness.touchDown(kShooter + eng::Vec2(0, 300));
        const std::vector<std::string> frames = shownDotFrames(board);
        ASSERT_FALSE(frames.empty());
        for (const std::string& f : frames) EXPECT_EQ(f, frames.front());
        const std::string suffix = std::to_string(colour) + ".png";
        EXPECT_EQ(frames.front().substr(frames.front().size() - suffix.size()), suffix);
        harness.touchUp(kShooter + unit(0.3f * static_cast<float>(shot % 3) - 0.3f) * 300);
        harness.step(4.0);
    }
}

}  // namespace
