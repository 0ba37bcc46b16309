// Leaves: which bubbles take a cover, the leaf's states turn by turn, growth that claims and thickens,
// and covers cleared around a cleared cell.
#include <vector>

#include "board/board_layer_impl.h"
#include "board/specials/leaf_part.h"
#include "resolve_fixture.h"

namespace {

using boardtest::Level;
using boardtest::ResolveTest;
using qb::Bubble;
using qb::BubbleBoardLayer;
using qb::BubbleType;
using qb::LeafPart;

// Gives the tests the parts behind the public board type. The cast is not checked at run time, so
// the board must really be a BoardLayerImpl.
qb::BoardLayerImpl* impl(BubbleBoardLayer* board) { return static_cast<qb::BoardLayerImpl*>(board); }

class LeavesTest : public ResolveTest {
  protected:
    // Plays a turn for the leaves alone: the shot is announced first, then the turn's end, and the
    // harness runs on so that the checks see the settled result. No bubble is fired, so the grid
    // changes through the leaves only.
    void turn(BubbleBoardLayer* board) {
        LeafPart& leaves = impl(board)->leaves();
        leaves.onShot();
        leaves.onTurnEnd(0);
        harness.step(0.7);
    }
};

TEST_F(LeavesTest, ACoverIsTakenByPlainBubblesOnly) {
    struct Case {
        BubbleType kind, overlay;
        bool question, takes;
    };
    // An overlay does not rule a bubble out by itself: kind 1 under 42 takes a cover, while locks,
    // chains and an existing cover, 89, refuse it. A question mark refuses even a bare kind 1.
    const Case cases[] = {
        {1, 0, false, true},    {4, 0, false, true},    {1, 52, false, false},  {1, 15, false, false},
        {1, 22, false, false},  {1, 36, false, false},  {1, 45, false, false},  {1, 50, false, false},
        {1, 63, false, false},  {1, 87, false, false},  {1, 89, false, false},  {1, 891, false, false},
        {1, 124, false, false}, {1, 131, false, false}, {1, 134, false, false}, {6, 0, false, false},
        {14, 0, false, false},  {64, 0, false, false},  {73, 0, false, false},  {79, 0, false, false},
        {86, 0, false, false},  {116, 0, false, false}, {125, 0, false, false}, {130, 0, false, false},
        {1, 0, true, false},    {1, 42, false, true},   {70, 0, false, true},
    };
    for (const Case& c : cases) {
        eng::RefPtr<Bubble> bubble(Bubble::create());
        bubble->setType(c.kind);
        bubble->setOverlayType(c.overlay);
        bubble->setQuestionMark(c.question);
        EXPECT_EQ(LeafPart::canTakeLeafCover(bubble.get()), c.takes)
            << "kind " << c.kind << " overlay " << c.overlay << (c.question ? " question" : "");
    }
    // Null is refused, so the result of bubbleAt for an empty cell can be passed straight in.
    EXPECT_FALSE(LeafPart::canTakeLeafCover(nullptr));
}

// A ceiling of blue with a leaf at (1, 5) between two free yellows.
Level leafLevel() {
    // The ceiling offers bubbles to cover as well as the two yellows. The tests do not assume
    // which one the leaf picks; they count covers or search for them.
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).row(0, 1).cell(1, 4, 3).cell(1, 5, 116).cell(1, 6, 3);
    return level;
}

// The leaf goes from ready to growing with a thin cover, back to ready once that cover is thick,
// and then on to another bubble, so one finished cover costs two turns.
TEST_F(LeavesTest, ALeafRestsOneTurnThenThinsThickensAndClaimsTheNext) {
    BubbleBoardLayer* board = start(leafLevel());
    LeafPart& leaves = impl(board)->leaves();
    ASSERT_TRUE(leaves.hasLeaves);
    // In the zone from the start: ready and showing its growth.
    EXPECT_EQ(leaves.stateAt(1, 5), LeafPart::kReady);
    EXPECT_TRUE(leaves.isActive(1, 5));
    // Counts covers as (thin, thick) over rows 0 to 2, which takes in each neighbour of a leaf in
    // row 1.
    auto stages = [&] {
        int thin = 0, thick = 0;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 12; ++c) {
                thin += leaves.coverStageAt(r, c) == 1;
                thick += leaves.coverStageAt(r, c) == 2;
            }
        return std::pair<int, int>(thin, thick);
    };
    turn(board);  // lays a thin cover
    EXPECT_EQ(leaves.stateAt(1, 5), LeafPart::kGrowing);
    EXPECT_EQ(stages(), std::make_pair(1, 0));
    turn(board);  // thickens it
    EXPECT_EQ(leaves.stateAt(1, 5), LeafPart::kReady);
    EXPECT_EQ(stages(), std::make_pair(0, 1));
    // Overlay 89 marks the bubble under a thick cover, so the count over both filled rows must
    // equal the one thick stage found above.
    int covered = 0;
    for (int c = 0; c < 12; ++c)
        covered += board->bubbleAt(1, c) && board->bubbleAt(1, c)->getOverlayType() == 89;
    for (int c = 0; c < 12; ++c)
        covered += board->bubbleAt(0, c) && board->bubbleAt(0, c)->getOverlayType() == 89;
    EXPECT_EQ(covered, 1);
    // The finished cover stays while a new thin one starts elsewhere, hence one of each.
    turn(board);  // claims the next
    EXPECT_EQ(stages(), std::make_pair(1, 1));
}

TEST_F(LeavesTest, AHitLeafRestsAndALeafWithNothingToCoverStaysResting) {
    BubbleBoardLayer* board = start(leafLevel());
    LeafPart& leaves = impl(board)->leaves();
    turn(board);
    // Its thin cover is cleared: the leaf is flagged and rests a turn.
    for (int c : {4, 6})
        for (int r : {0, 1})
            if (leaves.coverStageAt(r, c) == 1) leaves.removeLeafCover(r, c, 0);
    // The cover may also lie on the ceiling at column 5, which the loop above does not visit.
    for (int c = 4; c <= 6; ++c)
        if (leaves.coverStageAt(0, c) == 1) leaves.removeLeafCover(0, c, 0);
    EXPECT_TRUE(leaves.wasHit(1, 5));
    // This turn uses up the hit: the flag is cleared and the leaf becomes ready without growing.
    // It is also not active, unlike the ready leaf at the start of a level.
    turn(board);
    EXPECT_FALSE(leaves.wasHit(1, 5));
    EXPECT_EQ(leaves.stateAt(1, 5), LeafPart::kReady);
    EXPECT_FALSE(leaves.isActive(1, 5));

    // Cannons cannot take a cover, and the one plain bubble, at column 0, is not a neighbour of
    // the leaf at column 5.
    Level lonely;
    lonely.header(qb::kHeaderRescueTargets, 0).row(0, 79).cell(1, 5, 116).cell(1, 0, 1);
    BubbleBoardLayer* second = start(lonely);
    LeafPart& other = impl(second)->leaves();
    turn(second);
    EXPECT_EQ(other.stateAt(1, 5), LeafPart::kResting);
    EXPECT_FALSE(other.isActive(1, 5));
}

// The state moves one step a turn: grown outside, resting, ready, growing. The first cover
// therefore comes on the third turn.
TEST_F(LeavesTest, ALeafGrownOutsideTheZoneRestsWhenItEntersAndGrowsAgain) {
    BubbleBoardLayer* board = start(leafLevel());
    LeafPart& leaves = impl(board)->leaves();
    // As a leaf left from growing above the zone finds itself in it.
    leaves.setState(1, 5, LeafPart::kGrownOutside);
    turn(board);
    EXPECT_EQ(leaves.stateAt(1, 5), LeafPart::kResting);
    turn(board);
    EXPECT_EQ(leaves.stateAt(1, 5), LeafPart::kReady);
    turn(board);
    EXPECT_EQ(leaves.stateAt(1, 5), LeafPart::kGrowing);
}

// The leaf at column 4 is visited first and becomes the claimant. The leaf at column 6 finds the
// bubble taken and must neither claim nor thicken it.
TEST_F(LeavesTest, TwoLeavesBesideOneFreeBubbleLeaveItToTheFirstInVisitingOrder) {
    Level level;
    // Cannons around leave (1, 5) the one bubble that either leaf can cover.
    level.header(qb::kHeaderRescueTargets, 0).row(0, 79).cell(1, 4, 116).cell(1, 5, 3).cell(1, 6, 116);
    BubbleBoardLayer* board = start(level);
    LeafPart& leaves = impl(board)->leaves();
    turn(board);
    EXPECT_EQ(leaves.coverStageAt(1, 5), 1);
    EXPECT_EQ(leaves.claimantOf(1, 5), (qb::GridCell{1, 4}));
    turn(board);
    // Only its claimant thickens it.
    EXPECT_EQ(leaves.coverStageAt(1, 5), 2);
}

TEST_F(LeavesTest, AClearRemovesTheCoversAroundItAndFlagsTheLeaf) {
    BubbleBoardLayer* board = start(leafLevel());
    LeafPart& leaves = impl(board)->leaves();
    turn(board);
    turn(board);
    // Row -1 means that no thick cover was found; the ASSERT below then ends the test before the
    // pair is used as a cell.
    int row = -1, column = -1;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 12; ++c)
            if (leaves.coverStageAt(r, c) == 2) row = r, column = c;
    ASSERT_GE(row, 0);
    // A cleared cell next to the cover: here, the leaf itself popping with its covers.
    leaves.popLeafWithCovers(1, 5, -0.5f);
    harness.step(0.5);
    // The bubble under the cover survives the clear. It loses its overlay and the thick picture
    // attached to it, while the leaf's own cell is emptied.
    EXPECT_EQ(leaves.coverStageAt(row, column), 0);
    EXPECT_EQ(board->bubbleAt(1, 5), nullptr);
    ASSERT_NE(board->bubbleAt(row, column), nullptr);
    EXPECT_EQ(board->bubbleAt(row, column)->getOverlayType(), 0);
    EXPECT_EQ(board->bubbleAt(row, column)->getChildByTag(LeafPart::kThickTag), nullptr);
}

}  // namespace
