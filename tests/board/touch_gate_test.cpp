// Several fingers on the board at once: the first finger down owns the aim until it lifts or is
// cancelled, and the others neither aim nor fire.
#include "board_fixture.h"
#include "core/localisation.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "level/scene_game.h"

namespace {

using boardtest::BoardTest;
using boardtest::Level;
using qb::BubbleBoardLayer;

class TouchGateTest : public BoardTest {
  protected:
    static eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }
    // One phase of one finger, straight through the dispatcher, without a frame after it.
    static void down(int id, float x, float y) { dispatcher()->dispatchTouchBegan(id, eng::Vec2(x, y)); }
    static void move(int id, float x, float y) { dispatcher()->dispatchTouchMoved(id, eng::Vec2(x, y)); }
    static void up(int id, float x, float y) { dispatcher()->dispatchTouchEnded(id, eng::Vec2(x, y)); }
    static void cancel(int id, float x, float y) {
        dispatcher()->dispatchTouchCancelled(id, eng::Vec2(x, y));
    }

    // Two fingers go down and stay, two more go down and lift elsewhere, all in one frame.
    static void recordedFingers() {
        down(100, 139, 822);
        down(101, 549, 1271);
        down(131, 129, 675);
        down(157, 251, 157);
        up(131, 210, 488);
        up(157, 498, 722);
    }

    // Level 1 of the game's own table, its intro played.
    BubbleBoardLayer* levelOne() {
        qb::LevelConfig::setCurrentLevel(1);
        BubbleBoardLayer* board = BubbleBoardLayer::create(start);
        harness.scene()->addChild(board, 1);
        board->setHudListener(&listener);
        harness.step(introSeconds(board->getRowsInUse()) + 0.5);
        return board;
    }
};

// The recorded crash: two fingers held, two more down and up elsewhere in the same frame, then a tap.
TEST_F(TouchGateTest, TheRecordedFourFingerSequenceFiresOneShotPerOwnerAndKeepsTheBoardWhole) {
    BubbleBoardLayer* board = levelOne();
    const int shots = board->getRemainingBubbleCount();
    recordedFingers();
    harness.step(2.7);
    // Finger 100 still owns the aim: the lifts of the others fired nothing.
    EXPECT_EQ(board->getRemainingBubbleCount(), shots);
    down(4, 360, 383);
    harness.frames(1);
    up(4, 360, 383);
    harness.step(4.0);
    EXPECT_EQ(board->getRemainingBubbleCount(), shots);
    // Lifting the owner fires its shot; the held finger 101 then still fires nothing.
    up(100, 139, 822);
    harness.step(4.0);
    EXPECT_EQ(board->getRemainingBubbleCount(), shots - 1);
    up(101, 549, 1271);
    harness.step(4.0);
    EXPECT_EQ(board->getRemainingBubbleCount(), shots - 1);
    // With every finger up the next tap aims and fires again.
    down(5, 360, 700);
    harness.frames(1);
    up(5, 360, 700);
    harness.step(4.0);
    EXPECT_EQ(board->getRemainingBubbleCount(), shots - 2);
}

// The same fingers at the frames they were recorded at, on level 1 as the level scene runs it.
TEST_F(TouchGateTest, TheRecordedSequenceOnTheLevelSceneEndsWithTheBoardStillPlaying) {
    qb::loadLanguageTable();
    qb::LevelConfig::setCurrentLevel(1);
    eng::Director::getInstance()->replaceScene(qb::SceneGame::createScene());
    harness.frames(102);
    down(2, -155, 661);
    up(2, -155, 661);
    harness.frames(164);
    recordedFingers();
    harness.frames(164);
    down(4, 360, 383);
    up(4, 360, 383);
    harness.step(6.0);
    BubbleBoardLayer* board = BubbleBoardLayer::getInstance();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->isLevelDecided());
    // Fingers 100 and 101 are still down: the board waits for its owner's release.
    up(100, 139, 822);
    up(101, 549, 1271);
    harness.step(6.0);
    EXPECT_GT(board->bubbleCount(), 0);
}

TEST_F(TouchGateTest, OnlyTheOwnerAimsAndACancelHandsTheAimOn) {
    BubbleBoardLayer* board = levelOne();
    const int shots = board->getRemainingBubbleCount();
    down(1, 300, 700);
    ASSERT_GT(board->getGuideDotCount(0), 0);
    const float angle = board->getCurrentBubble()->getRotation();
    // A second finger neither turns the shooter nor fires when it lifts.
    down(2, 600, 700);
    move(2, 620, 720);
    EXPECT_FLOAT_EQ(board->getCurrentBubble()->getRotation(), angle);
    up(2, 620, 720);
    harness.step(1.0);
    EXPECT_EQ(board->getRemainingBubbleCount(), shots);
    // A cancelled owner fires nothing, hides its guide and frees the aim for the next finger.
    cancel(1, 300, 700);
    EXPECT_EQ(board->getGuideDotCount(0), 0);
    harness.step(1.0);
    EXPECT_EQ(board->getRemainingBubbleCount(), shots);
    down(3, 420, 700);
    EXPECT_GT(board->getGuideDotCount(0), 0);
    up(3, 420, 700);
    harness.step(4.0);
    EXPECT_EQ(board->getRemainingBubbleCount(), shots - 1);
}

// The owner lifts while the board does not listen (a popup paused it): the next finger aims.
TEST_F(TouchGateTest, AnOwnerLiftTheBoardMissedFreesTheAim) {
    BubbleBoardLayer* board = levelOne();
    harness.touchDown(eng::Vec2(300, 700), 1);
    ASSERT_LT(board->getCurrentBubble()->getRotation(), 0);
    dispatcher()->pauseEventListenersForTarget(board);
    harness.touchUp(eng::Vec2(300, 700), 1);
    dispatcher()->resumeEventListenersForTarget(board);
    harness.touchDown(eng::Vec2(420, 700), 2);
    EXPECT_GT(board->getCurrentBubble()->getRotation(), 0);
}

}  // namespace
