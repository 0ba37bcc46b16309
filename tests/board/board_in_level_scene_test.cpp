// The board's reports as the level scene shows them: level 1 as start-up runs it.
#include "board_fixture.h"
#include "core/localisation.h"
#include "eng/runtime/director.h"
#include "level/scene_game.h"

namespace {

using qb::BubbleBoardLayer;

// Runs level 1 inside the game's own scene instead of a board the fixture built, fires shots and
// looks for the notice among the children of the board's parent. levelOne() steps 3 s first, so
// the intro is over before a shot is launched.
class BoardInLevelSceneTest : public boardtest::BoardTest {
  protected:
    BubbleBoardLayer* levelOne() {
        qb::loadLanguageTable();
        qb::LevelConfig::setCurrentLevel(1);
        eng::Director::getInstance()->replaceScene(qb::SceneGame::createScene());
        harness.step(3.0);
        return BubbleBoardLayer::getInstance();
    }
};

TEST_F(BoardInLevelSceneTest, TheReloadThatLeavesFiveShotsShowsTheLastMovesNotice) {
    BubbleBoardLayer* board = levelOne();
    ASSERT_NE(board, nullptr);
    eng::Node* root = board->getParent();
    ASSERT_NE(root, nullptr);
    for (int shotsBefore : {7, 6}) {
        SCOPED_TRACE(shotsBefore);
        board->setRemainingBubbleCount(shotsBefore);
        board->launchShot(eng::Vec2(360, 1100));
        // The count falls some frames after the launch, so this waits for the change, at most 6 s
        // in steps of one frame.
        for (int f = 0; f < 6 * 60 && board->getRemainingBubbleCount() == shotsBefore; ++f) harness.frames(1);
        harness.step(0.3);
        ASSERT_EQ(board->getRemainingBubbleCount(), shotsBefore - 1);
        // From 7 the reload leaves 6 and no notice; from 6 it leaves 5 and the notice is there.
        EXPECT_EQ(root->getChildByName("LayerOnly5Moves") != nullptr, shotsBefore == 6);
        harness.step(3.0);
    }
}

}  // namespace
