// The level's slide-in and intro, touches around it, and the board's reports to its listener.
#include "board_fixture.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/touch.h"
#include "level/layer_game_root.h"
#include "level/scene_game.h"

namespace {

using boardtest::BoardTest;
using boardtest::Level;
using qb::BubbleBoardLayer;

// Steps a board through its slide-in and intro in small slices of time and checks positions,
// touches and the listener's call log after each slice. touchBegins() asks the board directly,
// while the dispatcher test sends touches through the harness to see who takes them. The waits
// follow from the rows in use: the four rows of fourRows() count as 10, which introSeconds() turns
// into 0.25 + 0.2 + 0.5 + 0.7 = 1.65 s.
class BoardIntroTest : public BoardTest {
  protected:
    static bool touchBegins(BubbleBoardLayer* board) {
        eng::RefPtr<eng::Touch> touch(eng::Touch::create(0, eng::Vec2(360, 600)));
        return board->onTouchBegan(touch.get(), nullptr);
    }
    static Level fourRows() {
        Level level;
        // Rows 0 to 3 get the codes 1, 2, 3 and 1.
        for (int row = 0; row < 4; ++row) level.row(row, 1 + row % 3);
        return level;
    }
};

TEST_F(BoardIntroTest, ABoardOfFourRowsSlidesInWithinHalfASecond) {
    BubbleBoardLayer* board = build(fourRows());
    ASSERT_EQ(board->getRowsInUse(), 10);
    const qb::Bubble* top = board->bubbleAt(0, 3);
    EXPECT_FLOAT_EQ(top->getPositionY(), 300);
    // Rows lie 52 apart and a higher row number lies lower, so row 3 starts at 300 - 156 = 144.
    EXPECT_FLOAT_EQ(board->bubbleAt(3, 3)->getPositionY(), 300 - 3 * 52);
    harness.step(0.25);
    // Half way through, the top row must be strictly between its start and its resting place,
    // which a jump to the end would fail.
    EXPECT_GT(top->getPositionY(), 300);
    EXPECT_LT(top->getPositionY(), board->cellToPosition(0, 3).y);
    harness.step(0.25);
    EXPECT_EQ(top->getPosition(), board->cellToPosition(0, 3));
    // The bar rests 27 above the centre of row 0, so it has to arrive together with the bubbles.
    EXPECT_FLOAT_EQ(board->getCeilingBar()->getPositionY(), board->cellToPosition(0, 3).y + 27);
}

TEST_F(BoardIntroTest, TheIntroReportsInOrderAndTouchesWaitForItsEnd) {
    BubbleBoardLayer* board = build(fourRows());
    EXPECT_TRUE(board->isIntroRunning());
    // The touch flag is on from the start, so the refusal below comes from the running intro and
    // not from this flag.
    EXPECT_TRUE(board->isBoardTouchEnabled());
    EXPECT_FALSE(touchBegins(board));

    harness.step(0.4);  // the first wait is (10 - 5) x 0.05 + 0.2 = 0.45 s
    EXPECT_EQ(listener.count("mascotAnimation"), 0);
    harness.step(0.1);
    // At 0.5 s the first wait of 0.45 s is over; the ready-go follows another 0.5 s later, at 0.95
    // s.
    EXPECT_EQ(listener.count("mascotAnimation"), 1);
    EXPECT_EQ(listener.count("readyGo"), 0);
    harness.step(0.5);
    std::vector<std::string> intro;
    for (const auto& c : listener.calls) {
        // Touch questions land in the same log as the intro's reports, so they are left out before
        // the order is compared.
        if (c != "checkTouch") intro.push_back(c);
    }
    EXPECT_EQ(intro, (std::vector<std::string>{"mascotAnimation", "toolAnimation", "readyGo"}));
    // The shooter comes in with the intro.
    ASSERT_NE(board->getCurrentBubble(), nullptr);
    EXPECT_FALSE(board->getNextBubble()->isVisible());
    EXPECT_TRUE(board->isIntroRunning());
    EXPECT_FALSE(touchBegins(board));

    harness.step(0.5);  // 0.7 s after the shooter: 1.65 s in all
    EXPECT_TRUE(board->isIntroRunning());
    // Brings the clock to 1.7 s, just past the intro's 1.65 s.
    harness.step(0.2);
    EXPECT_FALSE(board->isIntroRunning());
    EXPECT_TRUE(touchBegins(board));
    harness.step(0.1);  // the shooter bubbles show 0.8 s after they were brought in
    // Brought in at 0.95 s, the two bubbles show at 1.75 s, and the clock now stands at 1.8 s. The
    // third bubble exists by then but stays hidden.
    EXPECT_TRUE(board->getCurrentBubble()->isVisible());
    EXPECT_TRUE(board->getNextBubble()->isVisible());
    EXPECT_FALSE(board->getThirdBubble()->isVisible());

    // Each touch asks the listener first; a listener that says no keeps the board out of it.
    const int asked = listener.count("checkTouch");
    listener.allowTouch = false;
    EXPECT_FALSE(touchBegins(board));
    EXPECT_EQ(listener.count("checkTouch"), asked + 1);
}

TEST_F(BoardIntroTest, ATouchBeforeTheListenerIsSetIsRefused) {
    BubbleBoardLayer* board = build(fourRows(), 0, false);
    // The intro has to be over, or the refusal could come from it rather than from the missing
    // listener.
    harness.step(introSeconds(board->getRowsInUse()) + 0.1);
    ASSERT_FALSE(board->isIntroRunning());
    EXPECT_FALSE(touchBegins(board));
    // Through the dispatcher too: the touch falls through to whatever lies below the board.
    int below = 0;
    auto* catcher = eng::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one expression: the count is at least 1 after the
    // increment, so the answer is true.
    catcher->onTouchBegan = [&below](eng::Touch*, void*) { return ++below > 0; };
    // Priority 10 places the catcher behind the board, so it gets a touch when the board has
    // refused it.
    board->getEventDispatcher()->addEventListenerWithFixedPriority(catcher, 10);
    harness.touchDown(eng::Vec2(360, 600));
    harness.touchUp(eng::Vec2(360, 600));
    EXPECT_EQ(below, 1);

    board->setHudListener(&listener);
    harness.touchDown(eng::Vec2(360, 600));
    harness.touchUp(eng::Vec2(360, 600));
    // The board claims this touch, so the catcher's count stays where the first touch left it.
    EXPECT_EQ(below, 1);
    EXPECT_EQ(listener.count("checkTouch"), 2);  // began and ended
    // The catcher refers to the local counter, so it has to leave the dispatcher before this
    // function returns.
    board->getEventDispatcher()->removeEventListener(catcher);
}

TEST_F(BoardIntroTest, ReportsWithoutAListenerAreDroppedAndShotsNeverGoBelowZero) {
    BubbleBoardLayer* board = build(fourRows(), 0, false);
    board->setRemainingBubbleCount(-3);
    board->notifyShotsLeft();
    board->notifyShowGuideOnce();
    // Without a listener the report returns before it corrects the count; with one, further down,
    // the -3 becomes 0 and 0 is reported.
    EXPECT_EQ(board->getRemainingBubbleCount(), -3);

    board->setHudListener(&listener);
    board->notifyShotsLeft();
    EXPECT_EQ(board->getRemainingBubbleCount(), 0);
    EXPECT_EQ(listener.shots, std::vector<int>{0});
    // The call made without a listener did not use up the single report: the first of these three
    // still gets through, the other two do not.
    for (int i = 0; i < 3; ++i) board->notifyShowGuideOnce();
    EXPECT_EQ(listener.count("guide"), 1);
    // A replayed level asks again.
    BubbleBoardLayer* replay = build(fourRows());
    replay->notifyShowGuideOnce();
    EXPECT_EQ(listener.count("guide"), 2);

    eng::Node* label = eng::Node::create();
    // The label's tag carries the points, so 120 is what the score report receives.
    label->setTag(120);
    replay->onScoreLabelShown(label);
    EXPECT_EQ(listener.points, std::vector<int>{120});
}

// Uses a bare harness instead of the fixture, so it loads the sheets itself and plays level 1 from
// its own record, with none put in its place.
TEST(LevelScene, StartUpsLevelSceneHoldsTheBoardAndLetsTheIntroRunOut) {
    qbtest::Harness harness;
    boardtest::loadSheets();
    qb::LevelConfig::setCurrentLevel(1);
    qb::SceneGame* scene = qb::SceneGame::createScene();
    ASSERT_NE(scene, nullptr);
    eng::Director::getInstance()->replaceScene(scene);
    harness.frames(1);
    qb::LayerGameRoot* root = scene->getRootLayer();
    ASSERT_NE(root, nullptr);
    BubbleBoardLayer* board = root->getBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(BubbleBoardLayer::getInstance(), board);
    // The root layer is the board's listener here; with none set, the touch at the end of this
    // test would be refused.
    EXPECT_EQ(board->getHudListener(), root);
    EXPECT_GT(board->bubbleCount(), 0);
    EXPECT_TRUE(board->isIntroRunning());
    harness.step(3.0);
    EXPECT_FALSE(board->isIntroRunning());
    eng::RefPtr<eng::Touch> touch(eng::Touch::create(0, eng::Vec2(360, 600)));
    EXPECT_TRUE(board->onTouchBegan(touch.get(), nullptr));
}

}  // namespace
