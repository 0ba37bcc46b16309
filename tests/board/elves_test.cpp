// Elves: which bubbles may host one, the pool of twenty, their targets and the end-of-turn flight.
#include <set>
#include <utility>

#include "board/specials/elves_part.h"
#include "eng/base/ref.h"
#include "eng/skeleton/skeleton_animation.h"
#include "resolve_fixture.h"

namespace {

qb::ElvesPart* elves(qb::BubbleBoardLayer* board) { return board->part<qb::ElvesPart>(); }

using boardtest::Level;
using boardtest::ResolveTest;
using qb::Bubble;
using qb::BubbleBoardLayer;

class ElvesTest : public ResolveTest {};

TEST_F(ElvesTest, CanHostElfRefusesSpecialsAndCoveredBubbles) {
    struct Case {
        int kind, overlay;
        bool host;
    };
    const Case cases[] = {
        {1, 0, true},    {5, 0, true},    {13, 0, true},   {64, 0, true},  {85, 0, true},   {6, 0, false},
        {12, 0, false},  {14, 0, false},  {65, 0, false},  {69, 0, false}, {79, 0, false},  {84, 0, false},
        {116, 0, false}, {2, 15, false},  {2, 16, true},   {2, 17, false}, {2, 19, false},  {2, 20, true},
        {2, 36, false},  {2, 44, false},  {2, 52, true},   {2, 63, false}, {2, 87, false},  {2, 89, false},
        {2, 90, true},   {2, 131, false}, {2, 134, false}, {2, 135, true}, {2, 891, false}, {2, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " overlay " << c.overlay);
        eng::RefPtr<Bubble> bubble(Bubble::initWithType(c.kind));
        bubble->setOverlayType(c.overlay);
        EXPECT_EQ(qb::ElvesPart::canHostElf(bubble.get()), c.host);
    }
    EXPECT_FALSE(qb::ElvesPart::canHostElf(nullptr));
}

TEST_F(ElvesTest, HitsBeyondThePoolOfTwentyShowNoElf) {
    Level level;
    level.row(0, 1);
    BubbleBoardLayer* board = start(level);
    for (int i = 0; i < 25; ++i) elves(board)->playElvesHit(eng::Vec2(100, 400), 0.0f);
    EXPECT_EQ(elves(board)->getElfCount(), qb::ElvesPart::kElvesCount);
    EXPECT_TRUE(elves(board)->wereElvesHit());
    harness.step(0.6);
    EXPECT_TRUE(elves(board)->getElf(19)->isVisible());
    EXPECT_FLOAT_EQ(elves(board)->getElf(19)->getScale(), 1.5f);
}

TEST_F(ElvesTest, TargetsAreDistinctHostableCellsOfTheLowestTenRows) {
    Level level;
    // Rows 0..12 of plain bubbles, a cannon and a leaf in the low rows, and nothing else hostable.
    for (int r = 0; r < 13; ++r) level.row(r, 1 + r % 3);
    level.cell(12, 0, 79).cell(12, 1, 65);
    BubbleBoardLayer* board = start(level);
    const int lowest = board->lowestRow();
    ASSERT_GE(lowest, 12);
    for (int i = 0; i < 3; ++i) elves(board)->playElvesHit(eng::Vec2(100, 400), 0.0f);
    // Ask for targets the way the flight stores them, one per elf.
    std::set<std::pair<int, int>> picked;
    for (int i = 0; i < 40; ++i) {
        const qb::GridCell cell = elves(board)->pickElfTargetCell();
        ASSERT_TRUE(cell.isValid());
        EXPECT_GE(cell.row, lowest - 9);
        EXPECT_TRUE(qb::ElvesPart::canHostElf(board->bubbleAt(cell.row, cell.column)));
        picked.insert({cell.row, cell.column});
    }
    EXPECT_GT(picked.size(), 5u);
}

TEST_F(ElvesTest, WithNoHostableCellThereIsNoTarget) {
    Level level;
    level.row(0, 79);
    BubbleBoardLayer* board = start(level);
    const qb::GridCell cell = elves(board)->pickElfTargetCell();
    EXPECT_EQ(cell.row, -1);
    EXPECT_EQ(cell.column, -1);
}

TEST_F(ElvesTest, TheElvesFlyAtTheEndOfTheTurnClearTheirTargetsAndHandTheTurnOn) {
    Level level;
    // One row under the ceiling: clearing any of it drops nothing else.
    level.row(0, 1);
    BubbleBoardLayer* board = start(level);
    const int before = board->bubbleCount();
    elves(board)->playElvesHit(eng::Vec2(200, 300), 0.0f);
    elves(board)->playElvesHit(eng::Vec2(500, 300), 0.0f);
    harness.step(0.6);

    ASSERT_TRUE(elves(board)->moveElves());
    EXPECT_FALSE(board->isBoardTouchEnabled());
    EXPECT_FALSE(elves(board)->wereElvesHit());
    // Targets are free again for the next turn.
    for (int i = 0; i < qb::ElvesPart::kElvesCount; ++i)
        EXPECT_EQ(elves(board)->getElfTarget(i), eng::Vec2(-1, -1));
    // An end of turn while they fly waits for them.
    EXPECT_TRUE(elves(board)->holdsTurn(0.0f));

    harness.step(3.0);
    EXPECT_EQ(elves(board)->getElvesLanded(), 2);
    EXPECT_EQ(board->bubbleCount(), before - 2);
    EXPECT_EQ(elves(board)->getElfCount(), 0);
    EXPECT_FALSE(elves(board)->moveElves());
    harness.step(1.0);
    EXPECT_FALSE(elves(board)->getElf(0)->isVisible());
}

TEST_F(ElvesTest, NoElfFliesWithoutAHit) {
    Level level;
    level.row(0, 1);
    BubbleBoardLayer* board = start(level);
    EXPECT_FALSE(elves(board)->moveElves());
}

TEST_F(ElvesTest, APoppedElfBubbleReleasesAnElf) {
    Level level;
    level.row(0, 1).cell(1, 3, 2).cell(1, 4, 2).cell(1, 5, 2);
    BubbleBoardLayer* board = start(level);
    Bubble* carrier = board->bubbleAt(1, 4);
    ASSERT_NE(carrier, nullptr);
    carrier->setOverlayType(qb::kOverlayElves);
    const int before = board->bubbleCount();
    land(board, 1, 5);
    // The turn's end sends the elf to one more bubble.
    harness.step(4.0);
    EXPECT_EQ(elves(board)->getElvesLanded(), 1);
    EXPECT_EQ(board->bubbleCount(), before - 4);
}

// The elves wait for the rest of the turn: the hanging check, the scroll and the level's decision
// come first, and they take off 0.2 s after the board has settled (no scroll here: its short step
// comes 0.5 s after the decision).
TEST_F(ElvesTest, TheElvesTakeOffAfterTheTurnIsDecidedAndTheBoardHasSettled) {
    Level level;
    // (2, 4) hangs only from (1, 4) and (1, 5); (2, 0) keeps row 2 in use, so the board does not scroll.
    level.row(0, 1).cell(1, 0, 3).cell(2, 0, 3).cell(1, 3, 2).cell(1, 4, 2).cell(1, 5, 2).cell(2, 4, 4);
    BubbleBoardLayer* board = start(level);
    board->setRemainingBubbleCount(10);
    board->bubbleAt(1, 4)->setOverlayType(qb::kOverlayElves);
    land(board, 1, 5);
    // The chain checks the hanging bubbles at 0.3 s and decides at 0.4 s.
    harness.step(0.45);
    EXPECT_EQ(board->bubbleAt(2, 4), nullptr);
    EXPECT_FALSE(board->isTurnRunning());
    EXPECT_TRUE(elves(board)->wereElvesHit());
    EXPECT_FALSE(elves(board)->areElvesFlying());
    harness.step(0.6);
    EXPECT_FALSE(elves(board)->areElvesFlying());
    harness.step(0.1);
    EXPECT_TRUE(elves(board)->areElvesFlying());
    EXPECT_FALSE(board->isBoardTouchEnabled());
    // The strike ends the turn once more and the touch comes back.
    harness.step(4.0);
    EXPECT_EQ(elves(board)->getElvesLanded(), 1);
    EXPECT_FALSE(elves(board)->areElvesFlying());
    EXPECT_TRUE(board->isBoardTouchEnabled());
}

}  // namespace
