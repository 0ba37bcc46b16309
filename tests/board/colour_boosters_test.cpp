// The colour boosters on the shooter ball: arming and taking back, when a tool may be taken, the
// single blasts' delays and turn ends, and the combinations that end their turn once.
#include <cmath>
#include <string>
#include <vector>

#include "board/specials/booster_part.h"
#include "eng/base/ref.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "resolve_fixture.h"

namespace {

using boardtest::Level;
using qb::BoosterColour;
using qb::BoosterPart;
using qb::Bubble;
using qb::BubbleBoardLayer;

// Rows 0..6 full of blue (row 6, the lowest, has 11 cells), with the cells a case names put in.
Level fullLevel(const std::vector<std::array<int, 4>>& cells = {}) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0);
    for (int r = 0; r <= 6; ++r) level.row(r, qb::kKindBlue);
    for (int r = 1; r <= 5; r += 2) level.cell(r, 11, qb::kKindBlue);
    for (const auto& c : cells) level.cell(c[0], c[1], c[2], 0, c[3]);
    return level;
}

class ColourBoostersTest : public boardtest::ResolveTest {
  protected:
    BoosterPart& boosters(BubbleBoardLayer* board) { return *board->part<BoosterPart>(); }

    // Lands a booster ball of `ball` kind in the cell (its bubble becomes the ball).
    void landBooster(BubbleBoardLayer* board, int row, int column, qb::BubbleType ball) {
        Bubble* shot = board->bubbleAt(row, column);
        ASSERT_NE(shot, nullptr);
        shot->setType(ball);
        land(board, row, column);
    }

    static bool overlayShown(const Bubble* ball, BoosterColour c) {
        const eng::Node* overlay = ball->getChildByTag(qb::boosterLook(c).overlayTag);
        return overlay && overlay->isVisible();
    }

    // The two yellow extra balls: bubbles of the board outside the grid, other than the queue.
    static std::vector<Bubble*> extraBalls(BubbleBoardLayer* board) {
        std::vector<Bubble*> balls;
        for (eng::Node* child : board->getChildren()) {
            auto* b = dynamic_cast<Bubble*>(child);
            if (!b || b->getType() != 108 || b == board->getCurrentBubble()) continue;
            balls.push_back(b);
        }
        return balls;
    }
};

TEST_F(ColourBoostersTest, ArmingCountsEachColourOnceAndOnlyAnItemArmedSetGoesBack) {
    struct Case {
        const char* what;
        std::vector<char> steps;  // r g y b: a meter; A: the item; C: cancel; W: the wild ball
        int count;
        qb::BubbleType kind;  // 0: the ball's own colour
        bool fromItem;
        int toolStates;
    };
    const Case cases[] = {
        {"red then green", {'r', 'g'}, 2, 107, false, 0},
        {"the same meter twice", {'r', 'r'}, 1, 106, false, 0},
        {"meter boosters stay when cancelled", {'r', 'C'}, 1, 106, false, 0},
        {"the item arms all four", {'A'}, 4, 109, true, 0},
        {"the item's four go back", {'A', 'C'}, 0, 0, false, 1},
        {"a meter after the item takes the four back first", {'A', 'r'}, 1, 106, false, 1},
        {"a booster gives the wild ball's colour back first", {'W', 'b'}, 1, 109, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listener.calls.clear();
        BubbleBoardLayer* board = start(fullLevel());
        Bubble* ball = board->getCurrentBubble();
        ASSERT_NE(ball, nullptr);
        const qb::BubbleType own = ball->getType();
        for (char s : c.steps) {
            switch (s) {
                case 'r':
                    board->armRedBooster();
                    break;
                case 'g':
                    board->armGreenBooster();
                    break;
                case 'y':
                    board->armYellowBooster();
                    break;
                case 'b':
                    board->armBlueBooster();
                    break;
                case 'A':
                    board->armAllBoosters();
                    break;
                case 'C':
                    board->cancelColourBoosters();
                    break;
                case 'W':
                    board->armWildBall();
                    break;
            }
        }
        const BoosterPart& b = boosters(board);
        EXPECT_EQ(b.armedCount, c.count);
        EXPECT_EQ(ball->getType(), c.kind == 0 ? own : c.kind);
        EXPECT_EQ(b.fromItem, c.fromItem);
        EXPECT_EQ(listener.count("toolState"), c.toolStates);
        EXPECT_EQ(b.savedShooterKind, own);
        EXPECT_FALSE(b.wildArmed);
        int shown = 0;
        for (int i = 0; i < qb::kBoosterColours; ++i) {
            const auto colour = static_cast<BoosterColour>(i);
            EXPECT_EQ(overlayShown(ball, colour), b.isArmed(colour)) << i;
            shown += b.isArmed(colour);
        }
        EXPECT_EQ(shown, c.count);
        EXPECT_EQ(board->isBoosterBallArmed(), c.count > 0);
        // The yellow extra balls exist only while yellow is armed.
        EXPECT_EQ(extraBalls(board).size(), b.isArmed(BoosterColour::kYellow) ? 2u : 0u);
        board->removeFromParent();
    }
}

TEST_F(ColourBoostersTest, AToolIsTakenOnlyOnAPlainBallWithTheBoardIdle) {
    struct Case {
        const char* what;
        void (*prepare)(BubbleBoardLayer*);
        bool canUse;
    };
    const Case cases[] = {
        {"a plain ball", [](BubbleBoardLayer*) {}, true},
        {"a booster ball", [](BubbleBoardLayer* b) { b->armRedBooster(); }, false},
        {"the wild ball", [](BubbleBoardLayer* b) { b->armWildBall(); }, false},
        {"the line tool", [](BubbleBoardLayer* b) { b->armLineTool(); }, false},
        {"a meter's particle on its way", [](BubbleBoardLayer* b) { b->setMeterBusy(true); }, false},
        {"the meter's particle arrived",
         [](BubbleBoardLayer* b) {
             b->setMeterBusy(true);
             b->setMeterBusy(false);
         },
         true},
        {"a ball with an overlay", [](BubbleBoardLayer* b) { b->getCurrentBubble()->setOverlayType(15); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BubbleBoardLayer* board = start(fullLevel());
        c.prepare(board);
        EXPECT_EQ(board->canUseTool(), c.canUse);
        board->removeFromParent();
    }
}

TEST_F(ColourBoostersTest, EachBlastPopsAndSetsOffACellAtItsOwnDelays) {
    // The landing is (6, 5) in an 11-cell row; a case's cell holds a plain bubble or a bomb bubble.
    struct Case {
        const char* what;
        qb::BubbleType ball;
        void (BubbleBoardLayer::*arm)();
        int row, column;
        qb::BubbleType kind;
        double gone;  // when the bubble leaves its cell's sprite
    };
    const Case cases[] = {
        {"bomb, ring 1 pops at step + 0.5", 106, &BubbleBoardLayer::armRedBooster, 6, 6, 1, 0.2 + 0.5},
        {"bomb, ring 2 pops at 2 steps + 0.5", 106, &BubbleBoardLayer::armRedBooster, 6, 7, 1, 0.4 + 0.5},
        {"bomb sets a bomb off at step + 0.3", 106, &BubbleBoardLayer::armRedBooster, 6, 4, 6, 0.2 + 0.3},
        {"row pops 3 columns away at 0.3 + 0.6", 109, &BubbleBoardLayer::armBlueBooster, 6, 8, 1, 0.3 + 0.6},
        {"row sets a bomb off at once", 109, &BubbleBoardLayer::armBlueBooster, 6, 2, 6, 0.3},
        {"column pops 3 rows up at 0.6", 107, &BubbleBoardLayer::armGreenBooster, 3, 5, 1, 0.6},
        {"column sets a bomb off at once", 107, &BubbleBoardLayer::armGreenBooster, 4, 5, 6, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BubbleBoardLayer* board = start(fullLevel({{c.row, c.column, c.kind, 0}}));
        eng::RefPtr<Bubble> target(board->bubbleAt(c.row, c.column));
        ASSERT_NE(target, nullptr);
        (board->*c.arm)();
        landBooster(board, 6, 5, c.ball);
        harness.step(c.gone - 0.05);
        EXPECT_TRUE(target->isVisible() && target->getParent());
        harness.step(0.1);
        EXPECT_FALSE(target->isVisible() && target->getParent());
        harness.step(3.0);
        board->removeFromParent();
    }
}

TEST_F(ColourBoostersTest, ABombBlastSkipsWhatItCannotTouchAndLeavesTheTurnToTheBombItSetsOff) {
    // Kind 12 and a variant colour in ring 1, a bomb bubble in ring 2 whose own blast reaches (2, 7).
    BubbleBoardLayer* board = start(fullLevel({{6, 6, 12, 0}, {4, 6, 6, 0}}));
    // Set-up deals variant codes a colour; the bubble becomes the variant itself here.
    board->bubbleAt(5, 5)->setType(23);
    board->armRedBooster();
    landBooster(board, 6, 5, 106);
    // The red blast set a bomb off: the turn waits for that bomb.
    EXPECT_FALSE(board->isTurnRunning());
    harness.step(0.75);
    EXPECT_TRUE(board->isTurnRunning());
    // Every cell a blast takes is empty from its start; the skipped ones wait for the hanging check.
    EXPECT_NE(board->bubbleAt(6, 6), nullptr);
    EXPECT_NE(board->bubbleAt(5, 5), nullptr);
    for (const auto& cell : std::vector<std::pair<int, int>>{{6, 5}, {6, 4}, {5, 4}, {4, 5}, {4, 6}, {2, 7}})
        EXPECT_EQ(board->bubbleAt(cell.first, cell.second), nullptr) << cell.first << "," << cell.second;
    // A cell beyond both blasts stays.
    EXPECT_NE(board->bubbleAt(0, 0), nullptr);
    harness.step(4.0);
    EXPECT_FALSE(board->isTurnRunning());
}

// The red booster's rings shock outwards: one sprite a ring cell, each turned away from the centre,
// shown from its ring's delay, with the centre's flash larger over the landing.
TEST_F(ColourBoostersTest, TheBombRingsShockOutwardsFromTheCentre) {
    BubbleBoardLayer* board = start(fullLevel());
    board->armRedBooster();
    landBooster(board, 6, 5, 106);
    const eng::Vec2 centre = board->cellToPosition(6, 5);
    auto shocks = [board] {
        std::vector<eng::Sprite*> shown;
        for (eng::Node* child : board->getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            if (!sprite || !sprite->isVisible() || !sprite->getSpriteFrame()) continue;
            const std::string& name = sprite->getSpriteFrame()->getName();
            if (name.rfind("by_under_icecream", 0) == 0 || name.rfind("CLI_manip_app", 0) == 0)
                shown.push_back(sprite);
        }
        return shown;
    };
    harness.step(0.3);  // ring 1 (step 0.2 + 0.15) has not shown yet
    EXPECT_TRUE(shocks().empty());
    harness.step(0.3);  // ring 1 shows, ring 2 (0.4 + 0.15) too
    const std::vector<eng::Sprite*> shown = shocks();
    EXPECT_EQ(shown.size(), 18u);
    for (const eng::Sprite* s : shown) {
        const eng::Vec2 d = s->getPosition() - centre;
        // Rotation 0 points up; a sprite turned by r points along (sin r, cos r).
        const float r = s->getRotation() * 3.14159265f / 180;
        EXPECT_GT(d.x * std::sin(r) + d.y * std::cos(r), 0) << "points away from the centre";
    }
    harness.step(1.0);
    EXPECT_TRUE(shocks().empty()) << "each hides after its two animations";
}

TEST_F(ColourBoostersTest, RedAndYellowSetOffThreeBombsAndEndTheTurnOnce) {
    BubbleBoardLayer* board = start(fullLevel());
    board->armRedBooster();
    board->armYellowBooster();
    const std::vector<Bubble*> found = extraBalls(board);
    ASSERT_EQ(found.size(), 2u);
    const std::vector<eng::RefPtr<Bubble>> balls(found.begin(), found.end());
    // The extra balls came to rest at (2, 1) and (2, 9).
    balls[0]->setRowCol(eng::Vec2(2, 1));
    balls[0]->setFlag(board->rowSignFlag(2) != 0);
    balls[1]->setRowCol(eng::Vec2(2, 9));
    balls[1]->setFlag(board->rowSignFlag(2) != 0);
    landBooster(board, 6, 5, 108);
    // The last bomb ended the turn with its own delay: two steps, 8 frames of 0.07 s and 0.3 s.
    EXPECT_TRUE(board->isTurnRunning());
    EXPECT_NEAR(board->getLargestDelay(), 0.4 + 8 * 0.07 + 0.3, 1e-4);
    const BoosterPart& b = boosters(board);
    EXPECT_EQ(b.armedCount, 0);
    EXPECT_FALSE(b.bombsRunning);
    for (const auto& ball : balls) EXPECT_EQ(ball->getParent(), nullptr);
    harness.step(1.5);
    for (const auto& centre : std::vector<std::pair<int, int>>{{6, 5}, {2, 1}, {2, 9}}) {
        for (const qb::GridCell& n :
             qb::neighbourCells(centre.first, centre.second, board->rowSignFlag(centre.first)))
            EXPECT_EQ(board->bubbleAt(n.row, n.column), nullptr) << n.row << "," << n.column;
    }
    harness.step(3.0);
    EXPECT_FALSE(board->isTurnRunning());
}

TEST_F(ColourBoostersTest, FourBoostersSweepTenRowsAfterTheRibbon) {
    BubbleBoardLayer* board = start(fullLevel());
    board->armAllBoosters();
    landBooster(board, 6, 5, 109);
    EXPECT_TRUE(boosters(board).fourWayRunning);
    // The band starts 1.3 s on; nothing is cleared before.
    harness.step(1.2);
    EXPECT_NE(board->bubbleAt(6, 6), nullptr);
    harness.step(3.0);
    // Rows 1..6 (row - 5 .. row + 4 within the grid), every column.
    for (int r = 1; r <= 6; ++r)
        for (int c = 0; c < 11; ++c) EXPECT_EQ(board->bubbleAt(r, c), nullptr) << r << "," << c;
    EXPECT_NE(board->bubbleAt(0, 0), nullptr);
    harness.step(4.0);
    EXPECT_FALSE(board->isTurnRunning());
}

TEST_F(ColourBoostersTest, AStoppedCombinationLeavesNothingBehind) {
    BubbleBoardLayer* board = start(fullLevel());
    board->armRedBooster();
    board->armGreenBooster();
    landBooster(board, 6, 5, 107);
    harness.step(0.1);
    // The level ends half way through: the runner's steps are dropped with the board.
    board->stopAllActions();
    board->removeFromParent();
    harness.step(2.0);
}

TEST_F(ColourBoostersTest, TheEndOfTurnRecolourLeavesAnArmedBoosterBall) {
    BubbleBoardLayer* board = start(fullLevel());
    board->armRedBooster();
    board->refreshQueuedColours();
    EXPECT_EQ(board->getCurrentBubble()->getType(), 106);
    EXPECT_TRUE(boosters(board).isArmed(BoosterColour::kRed));
}

}  // namespace
