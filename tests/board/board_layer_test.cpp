// The board's lifecycle, its geometry on real levels, grid queries, kind predicates and the bubbles'
// pictures.
#include <cmath>
#include <cstdlib>

#include "board/kind_table.h"
#include "board_fixture.h"
#include "eng/base/ref.h"
#include "eng/skeleton/skeleton_animation.h"

namespace {

using boardtest::BoardTest;
using boardtest::Level;
using qb::Bubble;
using qb::BubbleBoardLayer;
using qb::GridCell;

// Checks a board's row count, cell positions, registration, cell searches and kind predicates,
// then frame names and mascot poses of single bubbles. The board tests write a level record, build
// a board from it and read the grid back with bubbleAt() and cellToPosition(). The BubbleKinds and
// MascotStates tests need no board and use a bare harness. Several answers depend on state outside
// the board, such as the current level, the tall-screen flag or the random seed, which has to be
// set before the call that reads it.
class BoardLayerTest : public BoardTest {};

TEST_F(BoardLayerTest, RowsInUseComeFromTheLowestBubbleRowOfTheLevel) {
    Level small;
    small.row(0, 1).row(4, 2);
    // The lowest bubble is in row 4, which makes five rows; a board still uses at least 10.
    EXPECT_EQ(build(small)->getRowsInUse(), 10);

    Level gearLast;
    gearLast.row(0, 1).cell(11, 5, 135);
    BubbleBoardLayer* board = build(gearLast);
    // A last row of 11 would make 12 rows; a 135 in that row counts for one more.
    EXPECT_EQ(board->getRowsInUse(), 13);
    EXPECT_FLOAT_EQ(board->getTotalHeight(), 13 * 52);
    EXPECT_EQ(board->getStartRowCount(), 13);

    Level deep;
    deep.row(0, 1).cell(148, 0, 2);
    EXPECT_EQ(build(deep)->rowCount(), 150);
    Level deepest;
    deepest.row(0, 1).cell(149, 0, 2);
    // One level row more than above gives the same count: 150 is the ceiling.
    EXPECT_EQ(build(deepest)->rowCount(), 150);
}

TEST_F(BoardLayerTest, TheLowestRowSlidesInTo717) {
    Level level;
    level.row(0, 1).row(1, 2).row(2, 3).row(3, 1);
    BubbleBoardLayer* board = build(level);
    harness.step(0.5);  // 10 rows in use slide in within 0.5 s
    Bubble* lowest = board->bubbleAt(3, 0);
    ASSERT_NE(lowest, nullptr);
    // With 10 rows in use, row 9 rests at 717. Row 3 lies six rows higher, at 717 + 312 = 1029.
    EXPECT_FLOAT_EQ(lowest->getPositionY(), 717 + 6 * 52);
    EXPECT_EQ(board->cellToPosition(9, 0).y, 717);
    // Without the row parity row 0 is shifted.
    EXPECT_FLOAT_EQ(board->bubbleAt(0, 0)->getPositionX(), 60);
    // Rows alternate between a first centre at 60 and one at 30, so row 1 starts 30 further left
    // than row 0.
    EXPECT_FLOAT_EQ(board->bubbleAt(1, 0)->getPositionX(), 30);
}

class TallBoardTest : public BoardTest {
  protected:
    // The design height has to reach the base class, because the harness is built there. The flag
    // is set afterwards, before any board exists, and the destructor of BoardTest clears it for
    // the tests that follow.
    TallBoardTest() : BoardTest(tallOptions()) { qb::setTallScreen(true); }
    // Static because it runs while the base class is still waiting to be constructed.
    static qbtest::Harness::Options tallOptions() {
        qbtest::Harness::Options o;
        o.designHeight = 1440;
        return o;
    }
};

TEST_F(TallBoardTest, ATallScreenKeepsTwelveRowsAndTheLowestAt773) {
    Level level;
    level.row(0, 1).row(4, 2).header(qb::kHeaderRowParity, 1);
    BubbleBoardLayer* board = build(level);
    // The lowest bubble is in row 4, as in the small level that gave 10 rows above; on a tall
    // screen the minimum is 12.
    EXPECT_EQ(board->getRowsInUse(), 12);
    EXPECT_FLOAT_EQ(board->cellToPosition(11, 0).y, 773);
    // With the row parity row 0 is unshifted.
    EXPECT_FLOAT_EQ(board->cellToPosition(0, 0).x, 30);
}

TEST_F(BoardLayerTest, CountsAndLowestRowsOfKinds) {
    Level empty;
    BubbleBoardLayer* none = build(empty);
    EXPECT_EQ(none->bubbleCount(), 0);
    // A board without bubbles answers -1, which no real row can be confused with, and its searches
    // by kind answer null.
    EXPECT_EQ(none->lowestRow(), -1);
    EXPECT_EQ(none->getLowestType6Bubble(), nullptr);

    Level level;
    level.row(0, 1).cell(1, 2, 6).cell(3, 1, 6).cell(3, 7, 6).cell(3, 9, 2).cell(2, 4, 7);
    BubbleBoardLayer* board = build(level);
    // Row 0 brings 11 bubbles and the five cells set one by one bring the rest.
    EXPECT_EQ(board->bubbleCount(), 11 + 5);
    EXPECT_EQ(board->lowestRow(), 3);
    // Two bombs in the lowest row that has one: the one further right.
    EXPECT_EQ(board->getLowestType6Bubble(), board->bubbleAt(3, 7));
    EXPECT_EQ(board->getLowestType7Bubble(), board->bubbleAt(2, 4));
    EXPECT_EQ(board->getLowestType8Bubble(), nullptr);
}

TEST_F(BoardLayerTest, ANewBoardTakesOverTheRegistrationAndTheOldOneLeavesIt) {
    Level level;
    level.row(0, 1);
    qb::LevelTable::replaceRecord(0, level.record);
    // Made with create() and not with build(), because the scene would hold a reference of its own
    // and keep the board alive after the pointer is reset.
    eng::RefPtr<BubbleBoardLayer> old(BubbleBoardLayer::create());
    EXPECT_EQ(BubbleBoardLayer::getInstance(), old.get());
    eng::RefPtr<BubbleBoardLayer> replacement(BubbleBoardLayer::create());
    EXPECT_EQ(BubbleBoardLayer::getInstance(), replacement.get());

    old.reset();
    // The autorelease pool may still hold a reference from create(); clearing it makes sure the
    // board is destroyed here and not at some later frame.
    eng::AutoreleasePool::instance().clear();
    // The old board's end must leave the registration alone, as it belongs to the newer board by
    // now. It becomes null when the registered board itself goes.
    EXPECT_EQ(BubbleBoardLayer::getInstance(), replacement.get());
    replacement.reset();
    eng::AutoreleasePool::instance().clear();
    EXPECT_EQ(BubbleBoardLayer::getInstance(), nullptr);
}

TEST_F(BoardLayerTest, PickStartCellHandsOutTheNearestFreeCellNextToTheBubbles) {
    Level level;
    level.row(0, 1).row(1, 2).cell(2, 3, 3).cell(2, 4, 3);
    BubbleBoardLayer* board = build(level);

    // The nearest candidate by the rule: free, next to a bubble, inside the window, not yet handed out.
    auto nearest = [board](int row, int column) {
        // Stands for "no candidate yet"; it is far larger than any distance on the grid.
        double best = 1e9;
        // Rows reach from 8 above to 7 below, clipped to the grid. For (6, 4) that is rows 0 to
        // 13, and columns 0 to 11.
        for (int r = std::max(row - 8, 0); r < std::min(row + 8, 150); ++r) {
            for (int c = 0; c < std::min(column + 8, 12); ++c) {
                // A row with sign flag 0 has 11 cells, so its column 11 does not exist.
                if (board->rowSignFlag(r) == 0 && c == 11) continue;
                if (board->bubbleAt(r, c) || board->isCellTaken(r, c) || !board->hasOccupiedNeighbour(r, c))
                    continue;
                best = std::min(best, std::hypot(r - row, c - column));
            }
        }
        return best;
    };

    // Several cells can be equally near and the pick among them is random; the seed makes it
    // repeatable, and the twin board below is given the same one.
    srand48(7);
    std::vector<GridCell> handedOut;
    for (int i = 0; i < 4; ++i) {
        // Has to be worked out before the pick: pickStartCell() marks its cell as taken, which
        // would remove it from this search.
        const double expected = nearest(6, 4);
        const GridCell cell = board->pickStartCell(6, 4);
        ASSERT_TRUE(cell.isValid());
        EXPECT_EQ(board->bubbleAt(cell.row, cell.column), nullptr);
        EXPECT_TRUE(board->hasOccupiedNeighbour(cell.row, cell.column));
        EXPECT_DOUBLE_EQ(std::hypot(cell.row - 6, cell.column - 4), expected);
        EXPECT_TRUE(board->isCellTaken(cell.row, cell.column));
        for (const GridCell& earlier : handedOut) EXPECT_NE(cell, earlier);
        handedOut.push_back(cell);
    }

    // The same seed deals the same cells on the same board.
    BubbleBoardLayer* twin = build(level);
    srand48(7);
    for (const GridCell& cell : handedOut) EXPECT_EQ(twin->pickStartCell(6, 4), cell);

    // No bubble to be next to.
    Level empty;
    // With no cell to offer, the answer is a default GridCell.
    EXPECT_EQ(build(empty)->pickStartCell(5, 5), GridCell{});
}

TEST_F(BoardLayerTest, NeighbourChecksAndPredicatesStayInsideTheGridAndOffEmptyCells) {
    Level level;
    level.cell(0, 0, 1).cell(0, 5, 125).cell(1, 5, 73);
    BubbleBoardLayer* board = build(level);
    EXPECT_FALSE(board->hasOccupiedNeighbour(-1, 0));
    // Columns end at 11, so 12 is the first one outside.
    EXPECT_FALSE(board->hasOccupiedNeighbour(0, 12));
    EXPECT_TRUE(board->hasOccupiedNeighbour(0, 1));
    // Row 0 is shifted, so the bubble at (0, 0) touches (1, 0) in the unshifted row below.
    EXPECT_TRUE(board->hasOccupiedNeighbour(1, 0));

    const Bubble* none = board->bubbleAt(5, 5);
    ASSERT_EQ(none, nullptr);
    // An empty cell gives a null pointer, and each predicate has to answer false for it instead of
    // reading through it.
    EXPECT_FALSE(qb::isCounterBubble(none));
    EXPECT_FALSE(qb::isGhostOverlay(none));
    EXPECT_FALSE(qb::isSolidOverlay(none));
    EXPECT_FALSE(qb::isCoveredBubble(none));
    EXPECT_FALSE(qb::isUnmatchableBubble(none));
    EXPECT_FALSE(qb::isVariantColourBubble(none));
    EXPECT_FALSE(board->isSpecialBubbleAt(5, 5));
    // Row and column are both outside the grid; the question is answered with false before any
    // cell is looked up.
    EXPECT_FALSE(board->isSpecialBubbleAt(-1, 200));

    EXPECT_TRUE(qb::isCounterBubble(board->bubbleAt(0, 5)));
    EXPECT_TRUE(qb::isSolidOverlay(board->bubbleAt(0, 5)));
    EXPECT_TRUE(qb::isCoveredBubble(board->bubbleAt(1, 5)));
    EXPECT_TRUE(board->isSpecialBubbleAt(1, 5));
    EXPECT_FALSE(board->isSpecialBubbleAt(0, 0));
}

TEST(BubbleKinds, PicturesByKind) {
    qbtest::Harness harness;
    boardtest::loadSheets();
    qb::LevelConfig::setCurrentLevel(1);
    struct Case {
        qb::BubbleType kind;
        const char* frame;
    };
    // Colour kinds such as 3 and 71 end in the skin set's number, 5 on level 1, which is why the
    // level is set first. An empty name means the kind has no picture, and an unknown kind such as
    // 500 gets the same answer.
    const Case cases[] = {
        {0, "enc_hmn_local.png"},
        {3, "sin_proje_noisy3_5.png"},
        {71, "sin_proje_noisy71_5.png"},
        {6, "sin_proje_noisy6.png"},
        {9, "opa_rule_splitter.png"},
        {108, "opa_rule_splitter.png"},
        {44, "sin_proje_noisy44.png"},
        {68, "mex_HTTP_her.png"},
        {78, "bra_hand_Approximate.png"},
        {82, "ene_twice_rainy.png"},
        {136, "sin_proje_noisygear_1.png"},
        {8, "sin_proje_noisy8.png"},
        {10, "dau_trous_compete.png"},
        {13, "sin_proje_noisy13.png"},
        {24, "sin_proje_noisy24.png"},
        {64, "sin_proje_noisy64.png"},
        {73, "bra_hand_Approximate.png"},
        {79, "ene_twice_rainy.png"},
        {86, "sin_proje_noisy86.png"},
        {88, "enc_hmn_local.png"},
        {105, "mix_opera_in_place.png"},
        {116, "exc_Match_guess.png"},
        {125, "sin_proje_noisy125.png"},
        {130, "sin_proje_noisy130.png"},
        {5, ""},
        {17, ""},
        {75, ""},
        {87, ""},
        {106, ""},
        {124, ""},
        {131, ""},
        {137, ""},
        {500, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Bubble::getStringByType(c.kind), c.frame) << "kind " << c.kind;

    // The skin set moves on every seven levels.
    for (auto [id, suit] : {std::pair{1, 5}, {7, 6}, {84, 0}}) {
        // Levels 1 and 7 fall on either side of a step, from 5 to 6; by level 84 the number has
        // come round to 0.
        qb::LevelConfig::setCurrentLevel(id);
        EXPECT_EQ(BubbleBoardLayer::getBubbleSuitId(), suit) << "level " << id;
    }
}

TEST(BubbleKinds, KindsWithoutAPictureGetABlankFrameAndTurnedKindsTurn) {
    qbtest::Harness harness;
    boardtest::loadSheets();
    for (qb::BubbleType kind : {5, 106, 107, 109, 200}) {
        Bubble* bubble = Bubble::initWithType(kind);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->getFrameName(), "enc_hmn_local.png") << "kind " << kind;
        // The blank frame replaces the picture alone; the bubble still reports the kind it was
        // made with.
        EXPECT_EQ(bubble->getType(), kind);
    }
    EXPECT_FLOAT_EQ(Bubble::initWithType(34)->getRotation(), 61);
    EXPECT_FLOAT_EQ(Bubble::initWithType(44)->getRotation(), -61);
    EXPECT_EQ(Bubble::initWithType(2)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Bubble::initWithType(64)->getNumberOfRunningActions(), 1u);
    EXPECT_NE(Bubble::getIdleAnimationByType(8), nullptr);
    // Kind 64 runs one action, as counted above, but that action does not come from this lookup.
    EXPECT_EQ(Bubble::getIdleAnimationByType(64), nullptr);
}

}  // namespace

namespace {

// Names the animation on track 0, or gives an empty string when the track is idle, so callers can
// compare without a null check.
std::string playingOn(const eng::SkeletonAnimation* s) {
    const auto* entry = s->getCurrent(0);
    return entry ? entry->getAnimationName() : "";
}

TEST(MascotStates, IdleStatesPickAPoseAndCryingSwitchesToCryPoses) {
    qbtest::Harness harness;
    // The poses are drawn at random. The seed makes a failure repeatable, while the checks accept
    // any of the possible poses.
    srand48(3);
    Bubble* bubble = Bubble::initWithType(2);
    harness.scene()->addChild(bubble);
    auto* skeleton = eng::SkeletonAnimation::createWithFile(
        "hon_beautiful/hon_data_aware/tolbo_save_3.skel", "hon_beautiful/hon_data_aware/tolbo_save_3.atlas");
    bubble->addChild(skeleton);

    bubble->runMascotIdleStates(skeleton, 3);
    // The landing animation plays first; no pose has been drawn at this point.
    EXPECT_EQ(playingOn(skeleton), "landingAni");
    // Past the first second a pose is chosen, and played on the next tick.
    harness.step(1.4);
    const std::string pose = playingOn(skeleton);
    ASSERT_TRUE(pose == "sitAni" || pose == "seeAni" || pose == "leftLittleHappyAni") << pose;
    // Mascot kind 3 cheers longer.
    EXPECT_FLOAT_EQ(bubble->getIdleStateDuration(), pose == "leftLittleHappyAni" ? 4.2f : 3.2f);

    bubble->setMascotCrying();
    harness.step(0.2);
    // 0.2 s is far less than the 3.2 s or 4.2 s a pose lasts, so crying cuts the pose short
    // instead of waiting for its end.
    const std::string cry = playingOn(skeleton);
    EXPECT_TRUE(cry == "littleCryAni1_1" || cry == "littleCryAni1_2" || cry == "littleCryAni1_3") << cry;

    bubble->stopMascotIdle();
    skeleton->setAnimation(0, "sitAni", true);
    // 5 s is longer than any pose above lasts, so an idle state still running would have had time
    // to choose again.
    harness.step(5.0);
    EXPECT_EQ(playingOn(skeleton), "sitAni");
}

}  // namespace
