// The arrow over the shooter: it points while a finger aims and is gone once the finger lifts, whether
// the release fired or not.
#include "board_fixture.h"

namespace {

using boardtest::BoardTest;
using boardtest::Level;
using qb::BubbleBoardLayer;

class AimArrowTest : public BoardTest {
  protected:
    BubbleBoardLayer* ready() {
        Level level;
        level.row(0, 1).row(1, 3);
        BubbleBoardLayer* board = build(level);
        board->setRemainingBubbleCount(10);
        harness.step(introSeconds(board->getRowsInUse()) + 0.5);
        return board;
    }
};

TEST_F(AimArrowTest, TheArrowShowsWhileAimingAndHidesOnceTheFingerLifts) {
    struct Case {
        const char* name;
        eng::Vec2 releaseAt;
        bool fires;
    };
    // The shooter sits at (360, 165).
    const Case cases[] = {
        {"a shot", eng::Vec2(300, 700), true},
        {"too shallow", eng::Vec2(700, 200), false},
        {"below the shooter", eng::Vec2(600, 140), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BubbleBoardLayer* board = ready();
        harness.touchDown(eng::Vec2(360, 700));
        ASSERT_TRUE(board->getAimArrow()->isVisible());
        harness.touchMove(c.releaseAt);
        harness.touchUp(c.releaseAt);
        EXPECT_EQ(board->isShotInProgress(), c.fires);
        EXPECT_FALSE(board->getAimArrow()->isVisible());
        // Nor does it come back with the flying shot, or sit where the shot went.
        harness.step(0.3);
        EXPECT_FALSE(board->getAimArrow()->isVisible());
        EXPECT_EQ(board->getAimArrow()->getPosition(), eng::Vec2(360, 165));
        board->removeFromParentAndCleanup(true);
        harness.frames(1);
    }
}

}  // namespace
