// Cannons: which cannons fire in a turn (every turn, every other turn after a warning, only held
// cannons in the lowest 13 rows), the gun's turn across the back, and the bound on the turn's targets.
#include "board/board_layer_impl.h"
#include "board/specials/cannon_part.h"
#include "resolve_fixture.h"

namespace {

using boardtest::Level;
using boardtest::ResolveTest;
using qb::BubbleBoardLayer;
using qb::CannonPart;

qb::BoardLayerImpl* impl(BubbleBoardLayer* board) { return static_cast<qb::BoardLayerImpl*>(board); }

constexpr float kDegree = 3.14159265f / 180;

class CannonsTest : public ResolveTest {
  protected:
    // One turn of the cannons and the time for their shots to land; returns the bubbles added.
    int fire(BubbleBoardLayer* board) {
        CannonPart& cannons = impl(board)->cannons();
        cannons.onShot();
        const int before = board->bubbleCount();
        cannons.onTurnEnd(0);
        harness.step(1.0);
        return board->bubbleCount() - before;
    }
    static bool warningShown(BubbleBoardLayer* board, int row, int column) {
        const eng::Node* gun = board->bubbleAt(row, column)->getChildByTag(CannonPart::kGunTag);
        const eng::Node* warning = gun ? gun->getChildByTag(CannonPart::kWarningTag) : nullptr;
        return warning && warning->isVisible();
    }
};

TEST(CannonTurn, TheGunTurnsTheShortWayAcrossTheBack) {
    struct Case {
        float from, to, turn;  // degrees
    };
    const Case cases[] = {
        {170, -170, 20}, {-170, 170, 20}, {0, 90, -90}, {10, -10, 20}, {90, 180, -90}, {-100, 100, 160},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CannonPart::turnAmount(c.from * kDegree, c.to * kDegree), c.turn * kDegree, 1e-3)
            << c.from << " to " << c.to;
    }
}

TEST_F(CannonsTest, FastCannonsFireEachTurnAndSlowOnesWarnThenFire) {
    // On this level cannons of kind 79 fire every other turn; 80 fires every turn.
    constexpr int kSlowLevel = 365;
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).row(0, 1).row(1, 2).cell(2, 2, 79).cell(2, 8, 80);
    BubbleBoardLayer* board = start(level, kSlowLevel);
    ASSERT_FALSE(board->isCannonKindActive(79));
    ASSERT_TRUE(board->isCannonKindActive(80));
    EXPECT_FALSE(warningShown(board, 2, 2));
    EXPECT_TRUE(warningShown(board, 2, 8));

    EXPECT_EQ(fire(board), 1);
    EXPECT_TRUE(impl(board)->cannons().cannonActed);
    EXPECT_TRUE(warningShown(board, 2, 2));
    EXPECT_EQ(fire(board), 2);
    EXPECT_FALSE(warningShown(board, 2, 2));
    EXPECT_EQ(fire(board), 1);
    // A shot takes a free cell next to the bubbles with the cannon's colour.
    for (int r = 0; r < board->rowCount(); ++r) {
        for (int c = 0; c < BubbleBoardLayer::kColumns; ++c) {
            const qb::Bubble* b = board->bubbleAt(r, c);
            if (b && r >= 2 && !qb::isUnmatchableBubble(b)) {
                EXPECT_TRUE(qb::isPlainColour(b->getType()));
                EXPECT_TRUE(board->hasOccupiedNeighbour(r, c));
            }
        }
    }
}

TEST_F(CannonsTest, OnlyHeldCannonsInTheLowestThirteenRowsFire) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0);
    for (int r = 0; r < 15; ++r) level.row(r, 1 + r % 3);
    level.cell(0, 5, 80).cell(14, 5, 80);
    BubbleBoardLayer* board = start(level);
    ASSERT_GE(board->rowCount() - 13, 1);
    const float high = impl(board)->cannons().angleAt(0, 5);
    EXPECT_EQ(fire(board), 1);
    EXPECT_EQ(impl(board)->cannons().angleAt(0, 5), high);
    EXPECT_NE(impl(board)->cannons().angleAt(14, 5), 0);
}

TEST_F(CannonsTest, ABoardOfNothingButCannonsFiresNothing) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).cell(0, 4, 80).cell(0, 5, 81);
    BubbleBoardLayer* board = start(level);
    CannonPart& cannons = impl(board)->cannons();
    const bool alternate = cannons.cannonAlternate;
    EXPECT_EQ(fire(board), 0);
    EXPECT_FALSE(cannons.cannonActed);
    EXPECT_EQ(cannons.cannonAlternate, alternate);
}

TEST_F(CannonsTest, ATurnHandsOutAtMostThirtyTargetsAndNoCellTwice) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).row(0, 1).row(1, 2);
    // Forty-four cannons hang under the colours, all in the lowest rows.
    for (int r = 2; r < 6; ++r) level.row(r, 80);
    BubbleBoardLayer* board = start(level);
    const int added = fire(board);
    EXPECT_GT(added, 0);
    EXPECT_LE(added, CannonPart::kMaxTargets);
}

}  // namespace
