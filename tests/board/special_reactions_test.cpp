// The reactions of special bubbles next to a landing, set off by a blast and struck by an elf: obstacle
// bubbles, jewels, gift bags, dice, counters and chains.
#include <functional>
#include <vector>

#include "board/board_layer_impl.h"
#include "board/specials/chain_part.h"
#include "board/specials/combo_panel.h"
#include "board/specials/counter_part.h"
#include "board/specials/dice_part.h"
#include "board/specials/gift_bag_outcome.h"
#include "eng/base/ref.h"
#include "resolve_fixture.h"

namespace {

using boardtest::Level;
using boardtest::ResolveTest;
using qb::Bubble;
using qb::BubbleBoardLayer;
using qb::BubbleType;
using qb::GridCell;

// The cast is unchecked, so it holds only for a board that really is a BoardLayerImpl; the tests
// pass it what start() returned. It opens up the steps of a turn, such as clearMatchedGroup and
// strikeCell, to direct calls.
qb::BoardLayerImpl* impl(BubbleBoardLayer* board) { return static_cast<qb::BoardLayerImpl*>(board); }

// A ceiling row of blue and a yellow shot at (2, 5) with whatever the test puts beside it.
Level besideTheShot(BubbleType left, BubbleType right, int leftOverlay = 0, int rightOverlay = 0) {
    // A type of 0 leaves that side empty and its overlay unused: besideTheShot(2, 0, 124) puts a
    // red under overlay 124 on the left and nothing on the right. No other bubble laid here is
    // yellow, so unless a test adds one, what goes on landing goes through a reaction and not
    // through a colour match.
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).row(0, 1).row(1, 1).cell(2, 5, 3);
    if (left) level.cell(2, 4, left, 0, leftOverlay);
    if (right) level.cell(2, 6, right, 0, rightOverlay);
    return level;
}

// A group of two reds at (1, 3) and (1, 4) that a red shot at (1, 5) completes, with `kind` at
// (2, 4), touching two of its members from below.
Level underAGroup(BubbleType kind) {
    // The red at (1, 5) is already part of the level; land(board, 1, 5) then resolves it as the
    // shot. Whatever sits at (2, 4) is therefore in place before the group is cleared.
    Level level;
    level.header(qb::kHeaderRescueTargets, 0)
        .row(0, 1)
        .cell(1, 3, 2)
        .cell(1, 4, 2)
        .cell(1, 5, 2)
        .cell(2, 4, kind);
    return level;
}

class SpecialReactionsTest : public ResolveTest {};

TEST_F(SpecialReactionsTest, TheFirstShotTakingNeighbourConsumesTheShot) {
    struct Case {
        // The two kinds beside the shot, then the hit flags expected after the landing. In {14,
        // 12} the 14 takes the shot, so the 12 is not counted; in {12, 14} the linked flag is set
        // as well, so a 14 still reacts after the 12 has taken the shot. In {2, 12} the plain red
        // takes nothing and the 12 gets the shot.
        BubbleType left, right;
        bool kind12, spike, linked, drain;
    };
    // Left comes before right in the neighbour order.
    const Case cases[] = {
        {12, 14, true, false, true, false},    {14, 12, false, false, true, false},
        {85, 12, false, true, false, false},   {65, 85, false, false, false, true},
        {116, 12, false, false, false, false}, {2, 12, true, false, false, false},
    };
    for (const Case& c : cases) {
        BubbleBoardLayer* board = start(besideTheShot(c.left, c.right));
        land(board, 2, 5);
        const qb::ShotHits& hits = board->shotHits();
        const std::string what = std::to_string(c.left) + " then " + std::to_string(c.right);
        EXPECT_EQ(board->bubbleAt(2, 5), nullptr) << what;
        EXPECT_EQ(hits.kind12, c.kind12) << what;
        EXPECT_EQ(hits.spike, c.spike) << what;
        EXPECT_EQ(hits.linked, c.linked) << what;
        EXPECT_EQ(hits.drain, c.drain) << what;
        // Lets the delayed effects of this landing play out before the next case starts a new
        // board.
        harness.step(3.0);
    }
}

TEST_F(SpecialReactionsTest, ALinkedGroupTouchingTheShotGoesWholeAndALooseOneStays) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).row(0, 1).row(1, 1).cell(2, 5, 3);
    // Column 9 stays empty, so the 14 at column 10 is not joined to the run at 6 to 8. Row 1 is
    // full above it, so it cannot go for want of support either: if it vanished, the group search
    // would have jumped the gap.
    level.cell(2, 6, 14).cell(2, 7, 14).cell(2, 8, 14).cell(2, 10, 14);
    BubbleBoardLayer* board = start(level);
    land(board, 2, 5);
    for (int c : {5, 6, 7, 8}) EXPECT_EQ(board->bubbleAt(2, c), nullptr) << c;
    ASSERT_NE(board->bubbleAt(2, 10), nullptr);
    EXPECT_EQ(board->bubbleAt(2, 10)->getType(), 14);
    EXPECT_TRUE(board->shotHits().linked);
}

TEST_F(SpecialReactionsTest, CoversNextToTheShotBreakOnceEachAndScore) {
    BubbleBoardLayer* board = start(besideTheShot(73, 77));
    land(board, 2, 5);
    EXPECT_EQ(board->bubbleAt(2, 4), nullptr);
    EXPECT_EQ(board->bubbleAt(2, 6), nullptr);
    EXPECT_TRUE(board->shotHits().cover);
    auto* covers = board->part<qb::CoverPart>();
    EXPECT_TRUE(covers->wasHit(2, 4));
    EXPECT_TRUE(covers->wasHit(2, 6));
    // A cover already broken is not broken again by a later hit of the same turn.
    covers->mark(2, 4);
    // The mark alone is not enough to break: (2, 4) is already recorded as hit this turn, so the
    // count of newly broken covers is 0. The score below checks the same thing, two awards for two
    // covers and no third.
    EXPECT_EQ(covers->breakMarked(), 0);
    harness.step(0.6);
    EXPECT_EQ(pointsOf(50), 2);
}

TEST_F(SpecialReactionsTest, ARockTakesOneHitAndLeavesAPlainBubble) {
    // The rock is overlay 124 on a red bubble, with nothing on the right. The hit takes the
    // overlay alone, so the red must still be in its cell afterwards with overlay 0.
    BubbleBoardLayer* board = start(besideTheShot(2, 0, 124));
    land(board, 2, 5);
    ASSERT_NE(board->bubbleAt(2, 4), nullptr);
    EXPECT_EQ(board->bubbleAt(2, 4)->getOverlayType(), 0);
    EXPECT_TRUE(board->shotHits().rock);
    EXPECT_FALSE(board->shotHits().landedAmongRocks);
    harness.step(3.0);
    // The second shot next to it finds no rock: the bubble stays and nothing rock-like happens.
    land(board, 2, 5);
    EXPECT_FALSE(board->shotHits().rock);
    ASSERT_NE(board->bubbleAt(2, 4), nullptr);
    EXPECT_EQ(board->bubbleAt(2, 4)->getType(), 2);
}

TEST_F(SpecialReactionsTest, ACloudNextToABigClearNeverLowersTheTurnsDelay) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).row(0, 2).row(1, 1).cell(1, 5, 64);
    BubbleBoardLayer* board = start(level);
    // The steps of a landing are called one by one here, because the delay has to be read between
    // the clear and the neighbour reactions.
    qb::BoardLayerImpl* b = impl(board);
    // The shot lands at the far end of a row of eleven: the farthest pop is 0.3 s away.
    board->resetGroupCounter();
    // The group is marked before it is cleared, starting from a reset counter. The row's sign goes
    // along with the cell, since it decides which columns of the rows above and below are
    // neighbours.
    board->markGroup(0, 10, board->rowSignFlag(0) != 0, 2);
    b->clearMatchedGroup(0, 10, board->rowSignFlag(0) != 0);
    const float afterClear = board->getLargestDelay();
    // Cell (0, 5) lies next to the cloud at (1, 5). The largest delay is a running maximum: the
    // cloud may raise the 0.3 s left by the clear to 0.5 s or more, but a reaction with a shorter
    // delay must not overwrite a longer one.
    b->triggerNeighbourSpecials(0, 5, board->rowSignFlag(0) != 0);
    EXPECT_GE(board->getLargestDelay(), afterClear);
    EXPECT_GE(board->getLargestDelay(), 0.5f);
    EXPECT_EQ(board->bubbleAt(1, 5), nullptr);
    EXPECT_TRUE(board->shotHits().cloud);
}

TEST_F(SpecialReactionsTest, TwoMeterDrainsEmptyTheMetersOnce) {
    BubbleBoardLayer* board = start(besideTheShot(65, 65));
    land(board, 2, 5);
    EXPECT_EQ(board->bubbleAt(2, 4), nullptr);
    EXPECT_EQ(board->bubbleAt(2, 6), nullptr);
    // Both drains are used up, yet the listener hears of it once per landing and not once per
    // bubble.
    EXPECT_EQ(listener.count("clearMeters"), 1);
}

TEST_F(SpecialReactionsTest, AJewelNextToTwoClearedMembersTakesTheGroupsColourOnce) {
    BubbleBoardLayer* board = start(underAGroup(13));
    land(board, 1, 5);
    Bubble* jewel = board->bubbleAt(2, 4);
    ASSERT_NE(jewel, nullptr);
    // The flag is set during the landing itself, while the new colour arrives later, within the
    // second stepped below. The flag is what keeps the second touching member from converting and
    // scoring the jewel again.
    EXPECT_TRUE(jewel->getIsDiamond());
    harness.step(1.0);
    EXPECT_EQ(jewel->getType(), 2);
    EXPECT_EQ(pointsOf(50), 1);
}

TEST_F(SpecialReactionsTest, AGiftBagNextToTwoMembersOpensOnceIntoABlastBubble) {
    BubbleBoardLayer* board = start(underAGroup(66));
    land(board, 1, 5);
    // The same pointer is read again two seconds later, so the bag has to change its kind in
    // place; putting a new bubble in the cell would leave this test looking at the old one.
    Bubble* bag = board->bubbleAt(2, 4);
    ASSERT_NE(bag, nullptr);
    EXPECT_TRUE(bag->getGiftBag());
    EXPECT_TRUE(board->shotHits().giftBagOpened);
    harness.step(2.0);
    // The draw is not fixed here, so only the range is checked. 6 to 9 is what the default rule
    // can give: remainder 0 gives 6, and 1, 2 and 3 give 9, 8 and 7.
    const BubbleType kind = bag->getType();
    EXPECT_TRUE(kind >= 6 && kind <= 9) << kind;
    EXPECT_TRUE(bag->isVisible());
    // Three members and the bag, scored once.
    EXPECT_EQ(pointsOf(20), 4);
}

// A clear looks around for bags and jewels only while some are alive: a bubble that becomes one after
// the board is laid out (a bag's outcome, a die, a question mark) must still count.
TEST_F(SpecialReactionsTest, ABubbleTurnedIntoABagOrAJewelAfterTheLayoutStillReacts) {
    for (const BubbleType kind : {BubbleType{66}, BubbleType{13}}) {
        SCOPED_TRACE(kind);
        BubbleBoardLayer* board = start(underAGroup(1));
        Bubble* neighbour = board->bubbleAt(2, 4);
        ASSERT_NE(neighbour, nullptr);
        // The kind changes after start() has laid out a plain blue, so the count of living bags or
        // jewels has to rise in setType. If it were taken at layout only, the clear would skip its
        // search and neither flag below would be set.
        neighbour->setType(kind);
        land(board, 1, 5);
        EXPECT_TRUE(kind == 66 ? neighbour->getGiftBag() : neighbour->getIsDiamond());
    }
}

TEST(BubbleKindCounts, FollowABubblesKindFromCreationToRelease) {
    // The counts are shared by all bubbles in the process, and other tests may leave some alive,
    // so everything below is compared with these starting values and not with zero.
    const int bags = Bubble::livingGiftBags(), jewels = Bubble::livingJewels();
    {
        eng::RefPtr<Bubble> bubble(Bubble::initWithType(66));
        EXPECT_EQ(Bubble::livingGiftBags(), bags + 1);
        // A change of kind moves the bubble from one count to the other in a single call: bags go
        // down by one and jewels go up by one.
        bubble->setType(13);
        EXPECT_EQ(Bubble::livingGiftBags(), bags);
        EXPECT_EQ(Bubble::livingJewels(), jewels + 1);
        // Setting the kind it already has must not count the bubble twice.
        bubble->setType(13);
        EXPECT_EQ(Bubble::livingJewels(), jewels + 1);
    }
    // The RefPtr is gone at the end of the block, but a reference still waiting in the autorelease
    // pool would keep the bubble alive and counted. The pool is emptied before the counts are
    // read.
    eng::AutoreleasePool::instance().clear();
    EXPECT_EQ(Bubble::livingGiftBags(), bags);
    EXPECT_EQ(Bubble::livingJewels(), jewels);
}

TEST(GiftBagOutcome, EachNotationOfTheTable) {
    using qb::GiftForm;
    using qb::GiftOutcome;
    struct Case {
        int level;
        BubbleType bag;
        // The numbers the random function hands out, in this order. A rule that makes two choices,
        // such as the one for level 235, uses two of them.
        std::vector<long> draws;
        std::vector<BubbleType> meters, board;
        // The meaning of `kind` depends on the form: a bubble kind for kKind, a colour for
        // kCharged and kTarget, and the bag's own kind for kKeep.
        GiftOutcome expected;
    };
    const std::vector<BubbleType> meters{2, 4};
    // The 0 is an empty entry that has to be dropped before the draw is applied: draw 1 then picks
    // from {1, 3} and gives 3.
    const std::vector<BubbleType> board{1, 3, 0};
    // With level 235 and draws {3, 0}, the 3 chooses the charged form and the 0 the first meter
    // colour, 2. In the last two cases there is no colour to choose from, and no draw may be spent
    // on finding that out: the only draw, 2, is left for the default rule and gives 10 - 2 = 8.
    const Case cases[] = {
        // Levels outside the table: r mod 4 = 0 gives a bomb, else 10 - r.
        {0, 66, {0}, meters, board, {GiftForm::kKind, 6}},
        {0, 69, {5}, meters, board, {GiftForm::kKind, 9}},
        {0, 67, {7}, meters, board, {GiftForm::kKind, 7}},
        // A number.
        {230, 66, {}, meters, board, {GiftForm::kKind, 6}},
        // a/b and a/b/c/d: random mod the count.
        {232, 66, {1}, meters, board, {GiftForm::kKind, 8}},
        {233, 66, {6}, meters, board, {GiftForm::kKind, 8}},
        // c(meter): a colour of the meters that fill.
        {231, 68, {1}, meters, board, {GiftForm::kCharged, 4}},
        // c(k): the fixed colour.
        {299, 68, {}, meters, board, {GiftForm::kCharged, 1}},
        {298, 66, {1}, meters, board, {GiftForm::kCharged, 2}},
        // t(board): a colour of the board, never its empty entries.
        {232, 67, {1}, meters, board, {GiftForm::kTarget, 3}},
        // c(meter) (1/2), the rest shared.
        {235, 66, {3, 0}, meters, board, {GiftForm::kCharged, 2}},
        {235, 66, {6}, meters, board, {GiftForm::kKind, 8}},
        {380, 66, {3}, meters, board, {GiftForm::kKind, 9}},
        // -: the bag keeps its kind.
        {230, 67, {}, meters, board, {GiftForm::kKeep, 67}},
        // No colour to pick: the default rule decides.
        {231, 68, {2}, {}, board, {GiftForm::kKind, 8}},
        {232, 68, {3}, meters, {0, 0}, {GiftForm::kKind, 7}},
    };
    for (const Case& c : cases) {
        std::size_t next = 0;
        // Captures `next` by reference, so successive calls walk through the draws; once they are
        // used up it returns 0. Both are made anew for each case, so no draw carries over.
        std::function<long()> random = [&] { return next < c.draws.size() ? c.draws[next++] : 0L; };
        const GiftOutcome got = qb::giftBagOutcome(c.level, c.bag, random, c.meters, c.board);
        EXPECT_EQ(got.form, c.expected.form) << "level " << c.level << " bag " << c.bag;
        EXPECT_EQ(got.kind, c.expected.kind) << "level " << c.level << " bag " << c.bag;
    }
}

TEST_F(SpecialReactionsTest, ThrownDiceAreQueuedForTheRematchUpToTheBound) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).row(0, 1).row(1, 1).cell(2, 5, 3);
    // Two dice, given as overlay 133 on a yellow and on a red bubble. The yellow one matches the
    // shot, but together they are only two.
    level.cell(2, 4, 3, 0, 133).cell(2, 6, 2, 0, 133);
    BubbleBoardLayer* board = start(level);
    land(board, 2, 5);
    auto* dice = board->part<qb::DicePart>();
    EXPECT_TRUE(dice->thrown);
    // The landing first, then each dice, the one of the shot's own colour too.
    EXPECT_EQ(dice->rematch[0], (GridCell{2, 5}));
    EXPECT_EQ(dice->rematch[1], (GridCell{2, 4}));
    EXPECT_EQ(dice->rematch[2], (GridCell{2, 6}));
    ASSERT_NE(board->bubbleAt(2, 4), nullptr);
    // Right after the landing the die still shows its old colour; the roll has only been started.
    EXPECT_EQ(board->bubbleAt(2, 4)->getType(), 3);
    // The queue holds the landing and six dice; a seventh has no place.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(dice->queue(5, i));
    // The landing and two dice filled three places and the loop four more, which makes seven, so
    // this call is refused.
    EXPECT_FALSE(dice->queue(6, 0));
    // The cells queued by hand in row 5 hold no bubble, so the turn also has to get past empty
    // entries in the queue.
    harness.step(3.0);
}

TEST_F(SpecialReactionsTest, ADiceRollStoppedMidwayLeavesNothingBehind) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).row(0, 1).row(1, 1).cell(2, 5, 3).cell(2, 4, 2, 0, 133);
    BubbleBoardLayer* board = start(level);
    land(board, 2, 5);
    // Stops in the middle of the roll, after the dice have been thrown and before they have
    // settled.
    harness.step(0.3);
    for (eng::Node* child : board->getChildren()) child->stopAllActions();
    board->stopAllActions();
    board->removeFromParentAndCleanup(true);
    // There is no value to compare: the test passes if stepping on for a second runs no action or
    // callback that still reaches for the removed board.
    harness.step(1.0);
}

TEST_F(SpecialReactionsTest, CountersCountDownInTheZoneTurnRedAndPopAtZero) {
    Level level;
    // Kind 130 starts at 4; the bottom row is 12, so rows 5 and up count, row 4 does not.
    level.header(qb::kHeaderRescueTargets, 0).row(0, 1);
    for (int r = 1; r <= 12; ++r) level.cell(r, 0, 1);
    level.cell(12, 3, 130).cell(5, 3, 130).cell(4, 3, 130);
    BubbleBoardLayer* board = start(level);
    auto* counters = board->part<qb::CounterPart>();
    counters->kindLive.fill(true);
    // The zone is the lowest row and the seven above it: 12 - 7 = 5, so the counter in row 5 is
    // the last to count and the one in row 4 keeps its 4.
    const int lowest = 12;
    // `stepped` is the once-a-turn guard. The test clears it by hand to begin a new turn, as
    // step() returns without counting while it is set.
    counters->stepped = false;
    counters->step(lowest);
    EXPECT_EQ(counters->value(12, 3), 3);
    EXPECT_EQ(counters->value(5, 3), 3);
    EXPECT_EQ(counters->value(4, 3), 4);
    // Already counted this turn: a second step does nothing.
    counters->step(lowest);
    EXPECT_EQ(counters->value(12, 3), 3);
    counters->setValue(12, 3, 1);
    counters->stepped = false;
    // The counter at (12, 3) goes from 1 to 0 and is popped, which the return value reports. The
    // one at (5, 3) is counted in the same call but is still above zero, so it stays.
    EXPECT_TRUE(counters->step(lowest));
    EXPECT_EQ(counters->value(12, 3), 0);
    EXPECT_EQ(board->bubbleAt(12, 3), nullptr);
    EXPECT_NE(board->bubbleAt(5, 3), nullptr);
}

TEST_F(SpecialReactionsTest, ACounterCountsOnceAtTheEndOfEachTurn) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).row(0, 1).row(1, 1).cell(2, 5, 3).cell(2, 9, 130);
    BubbleBoardLayer* board = start(level);
    auto* counters = board->part<qb::CounterPart>();
    ASSERT_EQ(counters->value(2, 9), 4);
    land(board, 2, 5);
    harness.step(3.0);
    // The three seconds cover the whole turn, so 3 here also shows that the end of the turn counts
    // once: a second count would leave 2.
    EXPECT_EQ(counters->value(2, 9), 3);
    ASSERT_NE(board->bubbleAt(2, 9), nullptr);
    // At 1 the next turn's count pops it, and the turn runs to its end again after it.
    counters->setValue(2, 9, 1);
    land(board, 2, 5);
    harness.step(1.0);
    EXPECT_EQ(counters->value(2, 9), 0);
    EXPECT_EQ(board->bubbleAt(2, 9), nullptr);
    harness.step(3.0);
    EXPECT_FALSE(board->isTurnRunning());
}

TEST_F(SpecialReactionsTest, TheChainWalkFollowsItsLinkToTheLocks) {
    struct Case {
        const char* what;
        // The codes of the chain pieces, which `link` and the walk are matched against: the walk
        // goes on over cells with the link's code and ends with the lock it reaches.
        std::vector<std::pair<int, int>> cells;  // (column, code) in row 2; colour red
        int startColumn;
        BubbleType link;
        std::vector<int> marked;  // columns of row 2
        // A column whose bubble is marked as chained before the walk, or -1 for none. The walk
        // stops in front of it and does not return it.
        int preMarked = -1;
    };
    const Case cases[] = {
        {"two-way to both locks", {{2, 17}, {3, 20}, {4, 20}, {5, 20}, {6, 17}}, 4, 20, {2, 3, 4, 5, 6}},
        {"one-way to its side", {{2, 17}, {3, 45}, {4, 45}, {5, 45}, {6, 39}}, 3, 45, {3, 4, 5, 6}},
        {"stops at an empty cell", {{2, 17}, {3, 20}, {5, 20}, {6, 17}}, 3, 20, {2, 3}},
        {"stops at a foreign overlay", {{2, 17}, {3, 20}, {4, 21}, {5, 20}, {6, 17}}, 3, 20, {2, 3}},
        {"stops at a marked cell", {{2, 17}, {3, 20}, {4, 20}, {5, 20}, {6, 17}}, 3, 20, {2, 3, 4}, 5},
    };
    for (const Case& c : cases) {
        Level level;
        level.header(qb::kHeaderRescueTargets, 0).row(0, 1).row(1, 1);
        // A chain piece is given by its code in the place of the type, with the colour after it;
        // rocks and dice are given as a colour with an overlay.
        for (const auto& [column, code] : c.cells) level.cell(2, column, code, 2);
        BubbleBoardLayer* board = start(level);
        if (c.preMarked >= 0) board->bubbleAt(2, c.preMarked)->setIsChain(true);
        std::vector<GridCell> found =
            board->part<qb::ChainPart>()->findChained(2, c.startColumn, board->rowSignFlag(2) != 0, c.link);
        std::vector<int> columns;
        for (const GridCell& cell : found) {
            EXPECT_EQ(cell.row, 2) << c.what;
            columns.push_back(cell.column);
        }
        // The order in which the walk finds its cells is not part of the rule, so the columns are
        // sorted to compare with the ascending lists above.
        std::sort(columns.begin(), columns.end());
        EXPECT_EQ(columns, c.marked) << c.what;
    }

    // A diagonal chain crosses rows of both signs: lock 18 at the ends, link 21 between.
    Level diagonal;
    diagonal.header(qb::kHeaderRescueTargets, 0).row(0, 1);
    // One straight diagonal in a grid with shifted rows: the column stays the same from row 1 to 2
    // and from 3 to 4, and grows by one from row 2 to 3 and from 4 to 5. A walk that kept one sign
    // for all rows would lose the chain after a step.
    const GridCell chain[] = {{1, 4}, {2, 4}, {3, 5}, {4, 5}, {5, 6}};
    for (const GridCell& cell : chain)
        diagonal.cell(cell.row, cell.column, cell == chain[0] || cell == chain[4] ? 18 : 21, 2);
    for (int r = 1; r <= 5; ++r) diagonal.cell(r, 0, 1);
    // Row 3 has sign 1 and row 2 has sign 0, so the walk is started once from each kind of row.
    // The two asserts below make sure the layout really gives that.
    for (GridCell from : {chain[2], chain[1]}) {
        BubbleBoardLayer* board = start(diagonal);
        ASSERT_EQ(board->rowSignFlag(3), 1);
        ASSERT_EQ(board->rowSignFlag(2), 0);
        std::vector<GridCell> found = board->part<qb::ChainPart>()->findChained(
            from.row, from.column, board->rowSignFlag(from.row) != 0, 21);
        // Five cells found, and each of the five chain cells among them, means that none is
        // missing and none is returned twice.
        EXPECT_EQ(found.size(), 5u) << "from row " << from.row;
        for (const GridCell& cell : chain)
            EXPECT_NE(std::find(found.begin(), found.end(), cell), found.end())
                << cell.row << "," << cell.column;
    }
}

TEST_F(SpecialReactionsTest, APoppedChainLeavesPlainBubblesAtTheEndOfTheTurn) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).row(0, 1).row(1, 1);
    level.cell(2, 2, 17, 2).cell(2, 3, 20, 2).cell(2, 4, 20, 2).cell(2, 5, 17, 2);
    BubbleBoardLayer* board = start(level);
    // Pops the chain from column 3. The farthest piece is the lock at column 5, two cells away, so
    // the delay expected below is 2 * 0.15 + 0.85 = 1.15 s.
    impl(board)->popChainedBubbles(2, 3, board->rowSignFlag(2) != 0, 20, 0);
    EXPECT_EQ(board->bubbleAt(2, 3), nullptr);
    // The break runs 0.15 s per cell of distance, then 0.85 s.
    EXPECT_NEAR(board->getLargestDelay(), 2 * 0.15f + 0.85f, 1e-4);
    // Called by hand in place of the end of the turn. The bubble at column 3 went at once; the
    // other three stay in their cells and lose their overlay and chain mark here.
    board->part<qb::ChainPart>()->clearBroken();
    for (int c : {2, 4, 5}) {
        ASSERT_NE(board->bubbleAt(2, c), nullptr) << c;
        EXPECT_EQ(board->bubbleAt(2, c)->getOverlayType(), 0) << c;
        EXPECT_FALSE(board->bubbleAt(2, c)->getIsChain()) << c;
    }
}

TEST_F(SpecialReactionsTest, AClearOfTwentyCelebratesOnceUntilTheCelebrationIsOver) {
    for (int second : {8, 9}) {
        Level level;
        level.header(qb::kHeaderRescueTargets, 0).row(0, 2).row(3, 1);
        // Row 0 brings eleven reds, so 8 more make a group of 19, one short of the celebration,
        // and 9 more make exactly 20.
        for (int c = 0; c < second; ++c) level.cell(1, c, 2);
        BubbleBoardLayer* board = start(level);
        auto* b = impl(board);
        land(board, 1, second - 1);
        EXPECT_EQ(board->getGroupCounter(), 11 + second);
        EXPECT_EQ(b->isBigClearReady(), second == 8) << "a group of " << 11 + second;
        if (second == 9) {
            harness.step(4.0);
            // Four seconds after the landing the celebration still holds back another one; by six
            // seconds it must be ready again.
            EXPECT_FALSE(b->isBigClearReady());
            harness.step(2.0);
            EXPECT_TRUE(b->isBigClearReady());
        }
    }
}

TEST(ComboPanel, AmountsByStreakAndSpecials) {
    struct Case {
        int streak;
        bool special;
        int specials, freed;
        int amount, combo;
        bool milestone;
        int streakAfter;
    };
    // Without a special the factor is the streak less one, held at 6: streak 3 gives 2, 7 and 70
    // give 6, and 1 gives 0. It multiplies 500 per freed bubble, so streak 3 with two freed is 2 *
    // 1000. Multiples of 7 are milestones, 0 among them, and the combo is the streak divided by 7:
    // 7 gives 1, 70 gives 10.
    const Case cases[] = {
        {70, false, 0, 1, 6 * 500, 10, true, 49},  {3, false, 0, 2, 2 * 1000, 0, false, 3},
        {7, false, 0, 1, 6 * 500, 1, true, 7},     {1, false, 0, 3, 0, 0, false, 1},
        {0, false, 0, 3, 0, 0, true, 0},           {0, true, 2, 0, 1 * 1120, 0, false, 0},
        {5, true, 9, 0, 5 * 6 * 560, 0, false, 5}, {2, false, 0, 0, 0, 0, false, 2},
    };
    for (const Case& c : cases) {
        const qb::ComboPanel p = qb::comboPanelFor(c.streak, c.special, c.specials, c.freed, 0);
        EXPECT_EQ(p.amount, c.amount) << c.streak << " " << c.special;
        EXPECT_EQ(p.combo, c.combo) << c.streak;
        EXPECT_EQ(p.milestone, c.milestone) << c.streak;
        EXPECT_EQ(p.streak, c.streakAfter) << c.streak;
    }
}

TEST_F(SpecialReactionsTest, CellsOutsideTheGridOnEitherSideAreRejected) {
    BubbleBoardLayer* board = start(besideTheShot(12, 12));
    // Taken before the calls and compared after all four cells, so a change made by any one of
    // them shows.
    const auto before = occupied(board);
    // One cell past each edge of the grid. Cell (-1, 5) borders on row 0, which is full, so
    // checking the neighbours alone is not enough: the cell itself has to be refused. The
    // neighbour search is tried with both signs, as the sign changes which columns it looks at.
    for (const GridCell& cell : {GridCell{-1, 5}, GridCell{2, -1}, GridCell{150, 5}, GridCell{2, 12}}) {
        impl(board)->clearMatchedGroup(cell.row, cell.column, false);
        impl(board)->triggerNeighbourSpecials(cell.row, cell.column, true);
        impl(board)->triggerNeighbourSpecials(cell.row, cell.column, false);
    }
    EXPECT_EQ(occupied(board), before);
}

TEST_F(SpecialReactionsTest, AnElfOnAChainedBubbleBreaksTheChainAndOnARockTakesTheRock) {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0).row(0, 1).row(1, 1);
    // Three targets for direct strikes with no shot involved: a chain of lock, link and lock, a
    // rock over a red bubble, and a cover of kind 73.
    level.cell(2, 2, 17, 2).cell(2, 3, 20, 2).cell(2, 4, 17, 2).cell(3, 6, 2, 0, 124).cell(3, 8, 73);
    BubbleBoardLayer* board = start(level);
    impl(board)->strikeCell(2, 3, 0.3f);
    EXPECT_EQ(board->bubbleAt(2, 3), nullptr);
    // Striking the link removes its bubble at once, while the lock at (2, 2) is only recorded as
    // broken.
    EXPECT_TRUE(board->part<qb::ChainPart>()->isBroken(2, 2));
    impl(board)->strikeCell(3, 6, 0.3f);
    ASSERT_NE(board->bubbleAt(3, 6), nullptr);
    EXPECT_EQ(board->bubbleAt(3, 6)->getOverlayType(), 0);
    impl(board)->strikeCell(3, 8, 0.3f);
    EXPECT_EQ(board->bubbleAt(3, 8), nullptr);
    // The strike goes through the same record as a shot's hit, so the cover counts as already hit
    // for the rest of the turn.
    EXPECT_TRUE(board->part<qb::CoverPart>()->wasHit(3, 8));
}

}  // namespace
