// Level set-up: how each code family of the level table becomes a bubble, the group-colour rule, the
// overlays, the specials' parts, the random targets and the level state read from the header, the
// settings file and the store.
#include <algorithm>
#include <set>

#include "board/kind_table.h"
#include "board/specials/rescue_part.h"
#include "board_fixture.h"
#include "core/game_clock.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/skeleton/skeleton_animation.h"
#include "events/event_ticket_sources.h"

namespace {

using boardtest::BoardTest;
using boardtest::Level;
using qb::Bubble;
using qb::BubbleBoardLayer;

// Builds boards from small level records and checks which bubble, overlay and child nodes each
// code turned into, then which state came from the header, the settings file and the store. The
// helpers of BoardSetupTest read a finished board back: its candidate cells, its colours, its
// child sprites and their animations. GroupColourTest and BoardTargetsTest add level builders of
// their own. The level is read inside build(), so records, settings, stored values and seeds have
// to be in place before that call; a few tests step the clock afterwards to see what follows.
constexpr int kAnyLevelColour = -1;

class BoardSetupTest : public BoardTest {
  protected:
    // Searches the list of cells still open to random targets. A cell leaves that list when
    // something is put on it, so tests use this to tell a free plain bubble from an occupied one.
    static bool isCandidate(const BubbleBoardLayer* board, int row, int column) {
        for (const auto& cell : board->getCandidateCells()) {
            if (cell->row == row && cell->column == column) return true;
        }
        return false;
    }
    // Collects the level's colours into a set, which drops their order. Where a colour is dealt at
    // random, a test can then ask for membership instead of one fixed value.
    static std::set<int> levelColours(const BubbleBoardLayer* board) {
        std::set<int> colours;
        for (int i = 0; i < board->getBoardTypeCount(); ++i) colours.insert(board->getColourListEntry(i));
        return colours;
    }
    // Gives null both when the tag is missing and when the child is no sprite. Most callers use
    // the result at once, so they ask for tags the bubble is expected to have.
    static const eng::Sprite* spriteChild(const Bubble* bubble, int tag) {
        return dynamic_cast<const eng::Sprite*>(bubble->getChildByTag(tag));
    }
    // A null node, a node that is no skeleton and a skeleton with an idle track all give an empty
    // string, so a lookup by tag can be passed in unchecked.
    static std::string playing(const eng::Node* node) {
        const auto* skeleton = dynamic_cast<const eng::SkeletonAnimation*>(node);
        const auto* entry = skeleton ? skeleton->getCurrent(0) : nullptr;
        return entry ? entry->getAnimationName() : "";
    }
};

TEST_F(BoardSetupTest, EachCodeFamilyBecomesItsBubble) {
    struct Case {
        int row, column, code, sel, ov;
        int kind;  // kAnyLevelColour: one of the level's colours
        int overlay;
        // Whether the cell stays open to elves, start bombs and tickets.
        bool candidate;
    };
    // A selector replaces the colour while a lock or chain code stays on as overlay: 17 with
    // selector 4 becomes a bubble of kind 4 under overlay 17. Selector 51 names no fixed colour,
    // so 18 with 51 is checked against the level's colours instead.
    const Case cases[] = {
        {2, 0, 3, 0, 0, 3, 0, true},                    // a plain colour
        {2, 2, 23, 0, 0, kAnyLevelColour, 0, false},    // random-colour code
        {2, 4, 17, 4, 0, 4, 17, false},                 // lock code on its colour
        {2, 6, 18, 51, 0, kAnyLevelColour, 18, false},  // lock code with a colour selector
        {2, 8, 46, 2, 0, 2, 46, false},                 // chain code
        {4, 0, 11, 0, 0, 11, 0, false},                 // neutral
        {4, 2, 6, 0, 0, 6, 0, false},                   // a kind of its own: bomb
        {4, 4, 1, 3, 63, 3, 0, false},                  // a colour from plane 2 skips the plane-3 overlay
        {4, 6, 2, 0, 63, 2, 63, false},                 // plane-3 overlay: meter charge
        {4, 8, 82, 0, 0, 82, 0, false},                 // cannon
        {6, 0, 2, 0, 158, 2, 0, true},                  // an overlay value nothing reads
    };
    Level level;
    // These two and the plain 3 of the first case make up the level's colours 1, 2 and 3. The 4
    // that the lock at (2, 4) gets from its selector does not join them.
    level.cell(0, 0, 1).cell(0, 2, 2);
    for (const Case& c : cases) level.cell(c.row, c.column, c.code, c.sel, c.ov);
    BubbleBoardLayer* board = build(level);
    ASSERT_EQ(levelColours(board), (std::set<int>{1, 2, 3}));

    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " at row " + std::to_string(c.row));
        const Bubble* bubble = board->bubbleAt(c.row, c.column);
        ASSERT_NE(bubble, nullptr);
        if (c.kind == kAnyLevelColour) {
            EXPECT_TRUE(levelColours(board).count(bubble->getType()));
        } else {
            EXPECT_EQ(bubble->getType(), c.kind);
        }
        EXPECT_EQ(bubble->getOverlayType(), c.overlay);
        EXPECT_EQ(isCandidate(board, c.row, c.column), c.candidate);
        // Every bubble carries its hidden mask.
        ASSERT_NE(bubble->getChildByTag(299), nullptr);
        EXPECT_FALSE(bubble->getChildByTag(299)->isVisible());
    }
    EXPECT_TRUE(isCandidate(board, 0, 0));

    // The overlay codes' pictures, turned for the slanted ones.
    EXPECT_EQ(spriteChild(board->bubbleAt(2, 4), 17)->getFrameName(), "sin_proje_noisy17.png");
    EXPECT_FLOAT_EQ(spriteChild(board->bubbleAt(2, 6), 18)->getRotation(), 61);
    // 46 shows the picture of 18, turned by the same 61, but keeps it under its own tag.
    EXPECT_EQ(spriteChild(board->bubbleAt(2, 8), 46)->getFrameName(), "sin_proje_noisy18.png");
    EXPECT_FLOAT_EQ(spriteChild(board->bubbleAt(2, 8), 46)->getRotation(), 61);
    EXPECT_EQ(spriteChild(board->bubbleAt(4, 6), 63)->getFrameName(), "con_data__waikiki.png");
    // The 63 of plane 3 was dropped here because the colour came from plane 2, so the child is
    // missing as well.
    EXPECT_EQ(board->bubbleAt(4, 4)->getChildByTag(63), nullptr);
    // The neutral bubble twinkles; the bomb loops its animation besides its slide.
    EXPECT_EQ(board->bubbleAt(4, 0)->getChildrenCount(), 2u);
    EXPECT_EQ(board->bubbleAt(4, 2)->getNumberOfRunningActions(), 2u);
    // The cannon's base carries its glow, lit on a level whose cannons fire every turn.
    const eng::Node* base = board->bubbleAt(4, 8)->getChildByTag(99);
    ASSERT_NE(base, nullptr);
    // Base and glow both have tag 99, the glow as a child of the base, so it has to be looked up
    // on the base and not on the bubble.
    ASSERT_NE(base->getChildByTag(99), nullptr);
    EXPECT_TRUE(base->getChildByTag(99)->isVisible());
    EXPECT_TRUE(board->hasCannons());
}

TEST_F(BoardSetupTest, PlaneThreeOverlaysOfBubblesNotColouredFromPlaneTwo) {
    struct Case {
        int ov;
        int tag;  // the child the overlay adds
    };
    // 87 and 88 share the child tag 90 and differ in the animation it plays; 89 adds two children,
    // 190 and 191.
    const Case cases[] = {{15, 15}, {16, 16}, {63, 63}, {124, 124}, {87, 90}, {88, 90}, {89, 190}};
    Level level;
    int column = 0;
    for (const Case& c : cases) {
        // Codes 1 and 2 alternate and the selector stays 0. With a colour from plane 2 some of
        // these overlays would be skipped.
        level.cell(0, column, 1 + column % 2, 0, c.ov);
        ++column;
    }
    BubbleBoardLayer* board = build(level);
    column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("overlay " + std::to_string(c.ov));
        const Bubble* bubble = board->bubbleAt(0, column++);
        EXPECT_EQ(bubble->getOverlayType(), c.ov);
        EXPECT_NE(bubble->getChildByTag(c.tag), nullptr);
        // The column was already moved on when the bubble was fetched, hence the step back.
        EXPECT_FALSE(isCandidate(board, 0, column - 1));
    }
    EXPECT_FLOAT_EQ(board->bubbleAt(0, 3)->getChildByTag(124)->getScale(), 1.05f);
    EXPECT_EQ(playing(board->bubbleAt(0, 4)->getChildByTag(90)), "oppen1");
    EXPECT_EQ(playing(board->bubbleAt(0, 5)->getChildByTag(90)), "oppen2");
    EXPECT_NE(board->bubbleAt(0, 6)->getChildByTag(191), nullptr);
}

TEST_F(BoardSetupTest, ARescueTargetHoldsItsMascot) {
    Level level;
    level.row(0, 1).cell(1, 3, 2, 0, 52);
    BubbleBoardLayer* board = build(level, 7);  // level index 7: mascot kind 2
    ASSERT_EQ(board->getTolboKind(), 2);
    // Building the board also writes the mascot's kind to the store.
    EXPECT_EQ(qb::getStoredInt("littleTolboType", 0), 2);

    Bubble* target = board->bubbleAt(1, 3);
    EXPECT_EQ(target->getOverlayType(), 52);
    EXPECT_EQ(target->getType(), 2);
    // The target keeps its colour as its kind, but its own frame goes blank: what shows is the
    // three skeletons checked below.
    EXPECT_EQ(target->getFrameName(), "enc_hmn_local.png");
    for (int tag : {521, 52, 522})
        EXPECT_NE(dynamic_cast<eng::SkeletonAnimation*>(target->getChildByTag(tag)), nullptr);
    EXPECT_EQ(static_cast<eng::SkeletonAnimation*>(target->getChildByTag(521))->getSkeletonFile(),
              "hon_beautiful/hon_spirit/bubble_2.skel");
    EXPECT_EQ(static_cast<eng::SkeletonAnimation*>(target->getChildByTag(52))->getSkeletonFile(),
              "hon_beautiful/hon_pity/bubble_tolbo_2.skel");
    // The shell takes the red of the bubble it stands for (the file's own is a neutral glass).
    EXPECT_EQ(static_cast<eng::SkeletonAnimation*>(target->getChildByTag(521))->getSlotColor("shell"),
              eng::Color4B(235, 51, 56, 255));

    // The mascot to be rescued waits in a second bubble, of kind 88 and hidden, which the rescue
    // part keeps under the same row and column as the target.
    Bubble* holder = board->part<qb::RescuePart>()->rescueHolderAt(1, 3);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getType(), 88);
    EXPECT_FALSE(holder->isVisible());
    EXPECT_EQ(holder->getLocalZOrder(), 151);
    // No time has passed since build(), so the holder already stands at the cell's resting place
    // while the slide-in has yet to run.
    EXPECT_EQ(holder->getPosition(), board->cellToPosition(1, 3));
    ASSERT_NE(board->part<qb::RescuePart>()->rescueSkeletonAt(1, 3), nullptr);
    EXPECT_EQ(board->part<qb::RescuePart>()->rescueSkeletonAt(1, 3)->getTag(), 2);
    EXPECT_EQ(board->part<qb::RescuePart>()->rescueSkeletonAt(1, 3)->getSkeletonFile(),
              "hon_beautiful/hon_data_aware/tolbo_save_2.skel");
    ASSERT_NE(board->part<qb::RescuePart>()->rescueMarkerAt(1, 3), nullptr);
    EXPECT_FALSE(board->part<qb::RescuePart>()->rescueMarkerAt(1, 3)->isVisible());

    // The trapped mascot's pop states start at once.
    harness.step(0.25);
    // Any animation name will do; an empty one would mean that nothing is playing.
    EXPECT_NE(playing(target->getChildByTag(52)), "");
}

TEST_F(BoardSetupTest, OverlaysOnEveryBubbleAndNoneOnEmptyCells) {
    Level level;
    level.cell(0, 0, 2, 0, 131).cell(0, 2, 3, 0, 132).cell(0, 4, 2, 0, 133).cell(0, 6, 4, 0, 134);
    // A colour from plane 2 still takes these; an empty cell and a question-mark cell have no bubble yet.
    level.cell(0, 8, 17, 1, 131).cell(2, 0, 0, 0, 133).cell(2, 2, 0, 0, 134).cell(2, 4, 27, 0, 133);
    BubbleBoardLayer* board = build(level);

    const Bubble* toggle = board->bubbleAt(0, 0);
    EXPECT_EQ(toggle->getOverlayType(), 131);
    // The frame name ends in the bubble's colour: kind 2 gives 131_2 here, and the lantern of kind
    // 4 below gives 134_4.
    EXPECT_EQ(toggle->getFrameName(), "sin_proje_noisy131_2.png");
    EXPECT_EQ(spriteChild(toggle, 299)->getFrameName(), "dri_honey_beautiful.png");
    // Overlay 132 makes the bubble see-through, at 140 of 255.
    EXPECT_EQ(board->bubbleAt(0, 2)->getOpacity(), 140);
    EXPECT_TRUE(qb::isGhostOverlay(board->bubbleAt(0, 2)));

    const Bubble* dice = board->bubbleAt(0, 4);
    EXPECT_EQ(dice->getOverlayType(), 133);
    EXPECT_EQ(dice->getFrameName(), "enc_hmn_local.png");
    // The dice hides the bubble's own frame behind the blank one and shows the colour through its
    // skeleton: kind 2 plays the red animation.
    EXPECT_EQ(playing(dice->getChildByTag(133)), "static_red");

    const Bubble* lantern = board->bubbleAt(0, 6);
    EXPECT_EQ(lantern->getFrameName(), "sin_proje_noisy134_4.png");
    ASSERT_NE(lantern->getChildByTag(919), nullptr);
    EXPECT_FALSE(lantern->getChildByTag(919)->isVisible());
    EXPECT_TRUE(board->hasLanterns());

    EXPECT_EQ(board->bubbleAt(0, 8)->getOverlayType(), 131);
    EXPECT_EQ(board->bubbleAt(2, 0), nullptr);
    EXPECT_EQ(board->bubbleAt(2, 2), nullptr);
    ASSERT_NE(board->bubbleAt(2, 4), nullptr);
    EXPECT_EQ(board->bubbleAt(2, 4)->getChildByTag(133), nullptr);

    // The intro lights the lanterns.
    harness.step(introSeconds(board->getRowsInUse()));
    EXPECT_TRUE(lantern->getChildByTag(919)->isVisible());
}

// A group code such as 53 carries no colour of its own. The cell copies a neighbour that bears the
// same code, looking above, at the upper diagonal and to the left, and is dealt a colour when none
// matches.
class GroupColourTest : public BoardSetupTest {
  protected:
    // A level of four colours (1, 2, 3, 4) in its row 5, plus the given cells.
    static Level fourColours() {
        Level level;
        // Row 5 lies well away from the group cells in rows 0 to 2, so these colours are never
        // those of a neighbour.
        level.cell(5, 0, 1).cell(5, 2, 2).cell(5, 4, 3).cell(5, 6, 4);
        return level;
    }
};

TEST_F(GroupColourTest, TheLastMatchOfAboveDiagonalLeftWins) {
    // Row 1 is unshifted without the row parity: its upper diagonal is column - 1. Neighbours take their
    // colour from plane 2, so each one's colour is known; they still bear the group code.
    struct Case {
        const char* name;
        int above, diagonal, left;  // colours given to neighbours with the same code, 0 = none
        int leftCode;
        int expected;
    };
    // Each match overwrites the one before: 70 from above, 71 from the diagonal, then 4 from the
    // left, which stays. In the last case the left neighbour bears 54, not 53, so it does not
    // count and 70 remains.
    const Case cases[] = {
        {"all three", 70, 71, 4, 53, 4},
        {"above and diagonal", 70, 71, 0, 53, 71},
        {"above only", 70, 0, 0, 53, 70},
        {"left of another code", 70, 0, 4, 54, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level = fourColours();
        // A 0 leaves the cell empty, so there is no neighbour at all in that direction.
        if (c.above) level.cell(0, 5, 53, c.above);
        if (c.diagonal) level.cell(0, 4, 53, c.diagonal);
        if (c.left) level.cell(1, 4, c.leftCode, c.left);
        level.cell(1, 5, 53);
        EXPECT_EQ(build(level)->bubbleAt(1, 5)->getType(), c.expected);
    }
    // Row 2 is shifted: its upper diagonal is column + 1.
    Level shifted = fourColours();
    // For (2, 5) the diagonal is therefore (1, 6); the cells above and to the left stay empty, so
    // 71 can come from nowhere else.
    shifted.cell(1, 6, 53, 71).cell(2, 5, 53);
    EXPECT_EQ(build(shifted)->bubbleAt(2, 5)->getType(), 71);
}

TEST_F(GroupColourTest, LaterLevelsDealGroupCodesRandomColours) {
    struct Case {
        int index, code;
        bool copies;
    };
    // 53 and 138 copy up to level index 99, and 54 copies up to 199; each limit is tried on both
    // sides.
    const Case cases[] = {{99, 53, true},   {100, 53, false}, {100, 54, true},  {199, 54, true},
                          {200, 54, false}, {99, 138, true},  {100, 138, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index) + " code " + std::to_string(c.code));
        Level level = fourColours();
        // 70 is none of the level's four colours, so it tells a copied colour from a dealt one.
        level.cell(0, 5, c.code, 70).cell(1, 5, c.code);
        const BubbleBoardLayer* board = build(level, c.index);
        const int kind = board->bubbleAt(1, 5)->getType();
        if (c.copies) {
            EXPECT_EQ(kind, 70);
        } else {
            EXPECT_TRUE(levelColours(board).count(kind)) << kind;
        }
    }
}

TEST_F(GroupColourTest, WithoutAMatchTheFixedListMayGiveAColourTheLevelLacks) {
    // Four colours 70, 71, 1, 2: the fallback list's first four are 4, 1, 2, 3.
    Level level;
    // 3 and 4 are in the fixed list but not in this level, while 70 and 71 are in the level but
    // not among the list's first four. The kinds found therefore show which of the two was used.
    level.cell(0, 0, 70).cell(0, 2, 71).cell(0, 4, 1).cell(0, 6, 2);
    // Even rows and even columns leave gaps on all sides, so none of these 24 cells finds a
    // neighbour to copy and each one is dealt a colour.
    for (int row = 2; row < 9; row += 2) {
        for (int column = 0; column < 11; column += 2) level.cell(row, column, 53);
    }
    // Also at the grid's edges, where the neighbours looked at lie outside it.
    level.cell(0, 8, 53).cell(2, 11, 53).cell(9, 0, 53);
    const BubbleBoardLayer* board = build(level);
    std::set<int> seen;
    // Starts below row 0, where the 70 and 71 that were placed by hand would spoil the result.
    for (int row = 2; row < 10; ++row) {
        for (int column = 0; column < 12; ++column) {
            if (const Bubble* b = board->bubbleAt(row, column)) seen.insert(b->getType());
        }
    }
    for (int kind : seen) EXPECT_TRUE(kind == 4 || kind == 1 || kind == 2 || kind == 3) << kind;
    // 1 and 2 are in both lists and prove nothing; a 3 or a 4 can come from the fixed list alone.
    EXPECT_TRUE(seen.count(3) || seen.count(4));
}

TEST_F(BoardSetupTest, NeutralBubblesTwinkleExceptOnOneLevel) {
    Level level;
    level.cell(0, 0, 1).cell(0, 2, 2).cell(0, 4, 11);
    EXPECT_EQ(build(level)->bubbleAt(0, 4)->getType(), 11);
    // Recognises the twinkle by the frame name of a child sprite; the mask is a child too, so a
    // plain count would not name it.
    auto twinkles = [](const Bubble* bubble) {
        for (const eng::Node* child : bubble->getChildren()) {
            const auto* sprite = dynamic_cast<const eng::Sprite*>(child);
            if (sprite && sprite->getFrameName() == "star.png") return true;
        }
        return false;
    };
    EXPECT_TRUE(twinkles(build(level)->bubbleAt(0, 4)));
    // At level index 1120 the same code 11 is dealt one of the level's colours, 1 or 2, so no
    // neutral bubble is left to twinkle.
    const Bubble* bubble = build(level, 1120)->bubbleAt(0, 4);
    EXPECT_TRUE(bubble->getType() == 1 || bubble->getType() == 2);
    EXPECT_FALSE(twinkles(bubble));
}

TEST_F(BoardSetupTest, CountersStartAtTheirNumbersAndCountNearTheBottom) {
    Level level;
    level.cell(0, 0, 125).cell(0, 2, 127).cell(10, 0, 126);  // the level's last row is 10
    BubbleBoardLayer* board = build(level);
    struct Case {
        int row, column, value;
        bool live;
    };
    // The three kinds start at 9, 8 and 7 for 125, 126 and 127. Row 0 lies ten rows above the last
    // one, too far up for its two counters to be live.
    for (const Case& c : {Case{0, 0, 9, false}, Case{0, 2, 7, false}, Case{10, 0, 8, true}}) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        const Bubble* counter = board->bubbleAt(c.row, c.column);
        EXPECT_EQ(board->getCounterValue(c.row, c.column), c.value);
        // The number's label is tagged with the counter's own kind, so 125 is found under tag 125.
        const auto* number = dynamic_cast<const eng::Label*>(counter->getChildByTag(counter->getType()));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(c.value));
        EXPECT_EQ(number->getColor(), c.live ? eng::Color3B(255, 255, 255) : eng::Color3B(135, 124, 100));
        // Child 132 shows on a live counter alone, while 131 stays hidden in both states at the
        // start.
        EXPECT_EQ(counter->getChildByTag(132)->isVisible(), c.live);
        EXPECT_FALSE(counter->getChildByTag(131)->isVisible());
    }
    // Being live is asked for a whole kind, not for one cell: 125 stands in row 0 only, 126 in the
    // last row.
    EXPECT_FALSE(board->isCounterKindLive(125));
    EXPECT_TRUE(board->isCounterKindLive(126));
    EXPECT_TRUE(board->hasCounters());
}

TEST_F(BoardSetupTest, CannonsThatFireEveryOtherTurnStartUnlit) {
    Level level;
    level.cell(0, 0, 79).cell(0, 2, 80).cell(0, 4, 83);
    const BubbleBoardLayer* board = build(level, 360);
    // At this level index the kinds take turns: 79 starts active, while 80 and 83 wait with their
    // glow off.
    EXPECT_TRUE(board->isCannonKindActive(79));
    EXPECT_FALSE(board->isCannonKindActive(80));
    EXPECT_FALSE(board->isCannonKindActive(83));
    EXPECT_TRUE(board->bubbleAt(0, 0)->getChildByTag(99)->getChildByTag(99)->isVisible());
    EXPECT_FALSE(board->bubbleAt(0, 2)->getChildByTag(99)->getChildByTag(99)->isVisible());
    EXPECT_EQ(spriteChild(board->bubbleAt(0, 2), 299)->getFrameName(), "hie_empty_side.png");
}

TEST_F(BoardSetupTest, QuestionMarksCycleThroughTheBoardsColoursUpToTheirTablesSize) {
    Level level;
    level.cell(0, 0, 1).cell(0, 1, 2).cell(0, 2, 3).cell(1, 5, 27).cell(2, 5, 27);
    BubbleBoardLayer* board = build(level);
    for (int q = 0; q < 2; ++q) {
        const Bubble* mark = board->bubbleAt(1 + q, 5);
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->getQuestionMark());
        // Ids are given row by row: the mark at (1, 5) gets 0 and the one at (2, 5) gets 1.
        EXPECT_EQ(mark->getQuestionMarkId(), q);
        const auto& colours = board->getQuestionMarkColours(q);
        // With three colours on the board the first three entries hold each of them once, in an
        // order that is not fixed; the set compares them without it.
        EXPECT_EQ(std::set<int>(colours.begin(), colours.begin() + 3), (std::set<int>{1, 2, 3}));
        // A mark starts out as the first colour of its own list.
        EXPECT_EQ(mark->getType(), colours[0]);
        EXPECT_NE(mark->getChildByTag(102), nullptr);
        EXPECT_FALSE(mark->getChildByTag(103)->isVisible());
    }

    // 204 question marks: the first 200 get colour lists, the rest are plain colours.
    Level many;
    for (int row = 0; row < 17; ++row) {
        for (int column = 0; column < 12; ++column) many.cell(row, column, 27);
    }
    BubbleBoardLayer* crowded = build(many);
    EXPECT_EQ(crowded->getQuestionMarkCount(), 200);
    int marks = 0;
    for (int row = 0; row < 17; ++row) {
        for (int column = 0; column < 12; ++column)
            marks += crowded->bubbleAt(row, column)->getQuestionMark();
    }
    EXPECT_EQ(marks, 200);
    // The last cell comes after the 200 lists are used up: it still holds a bubble, but one that
    // does not cycle.
    EXPECT_FALSE(crowded->bubbleAt(16, 11)->getQuestionMark());
}

TEST_F(BoardSetupTest, ALevelWithoutPlainColoursDealsRed) {
    // No shot script is given, so the two first shots have to be dealt as well, from a level that
    // has no colours to deal.
    settings.write(1, "20", "100,200,300", "0,0,0,0");
    Level level;
    // All four cells need a dealt colour: three by their codes, and the lock through its selector
    // 28.
    level.cell(0, 0, 23).cell(0, 1, 51).cell(0, 2, 53).cell(0, 4, 17, 28);
    const BubbleBoardLayer* board = build(level);
    EXPECT_EQ(board->getStartBoardTypeCount(), 0);
    for (int column : {0, 1, 2, 4}) EXPECT_EQ(board->bubbleAt(0, column)->getType(), 2) << column;
    EXPECT_EQ(board->getFirstShotColour(), 2);
    EXPECT_EQ(board->getSecondShotColour(), 2);
    // The dealt shot is also written into the script row of the first attempt.
    EXPECT_EQ(board->getShotOrderEntry(0, 0), 2);
}

// Covers what build() spreads over the candidate cells: elves, start bombs and tickets. Each one
// takes its cell off the list, so the number of candidates limits how many can be placed.
class BoardTargetsTest : public BoardSetupTest {
  protected:
    // Plain colour candidates in the top rows and, when asked, in the lowest rows of a 20-row board.
    static Level withCandidates(int top, int low) {
        Level level;
        // Ten cells to a row, in alternating colours: i = 12 lands in row 1, column 2, with colour
        // 1.
        for (int i = 0; i < top; ++i) level.cell(i / 10, i % 10, 1 + i % 2);
        // Fills upwards from row 19, so five low candidates take (19, 0) to (19, 4).
        for (int i = 0; i < low; ++i) level.cell(19 - i / 10, i % 10, 3);
        level.cell(19, 11, 24);  // a random colour keeps the last row in use either way
        return level;
    }
    // Looks at the first 20 rows, which is the whole of a withCandidates() board. The 40-row elf
    // level has both its candidates in row 0, so they are found as well.
    static int withOverlay(const BubbleBoardLayer* board, int overlay) {
        int n = 0;
        for (int row = 0; row < 20; ++row) {
            for (int column = 0; column < 12; ++column) {
                const Bubble* b = board->bubbleAt(row, column);
                n += b && b->getOverlayType() == overlay;
            }
        }
        return n;
    }
};

TEST_F(BoardTargetsTest, ElvesAreCappedByTheCandidates) {
    Level level;
    level.cell(0, 0, 1).cell(0, 2, 2).cell(0, 4, 42).cell(39, 0, 23);  // 40 rows in use: 9 elves wanted
    const BubbleBoardLayer* board = build(level);
    // The nine wanted shrink to the two candidates, (0, 0) and (0, 2), which leaves the list
    // empty.
    EXPECT_EQ(withOverlay(board, 42), 2);
    EXPECT_TRUE(board->hasElves());
    const eng::Node* elf = board->bubbleAt(0, 0)->getChildByTag(42);
    ASSERT_NE(elf, nullptr);
    EXPECT_EQ(playing(elf), "1_idle");
    EXPECT_TRUE(board->getCandidateCells().empty());

    Level plenty = withCandidates(30, 0);
    // Code 43 asks for elves too. On 20 rows with 30 candidates nothing limits them, and six are
    // placed.
    plenty.cell(3, 0, 43);
    EXPECT_EQ(withOverlay(build(plenty), 42), 6);
}

TEST_F(BoardTargetsTest, StartBombCellsPreferTheLowestRows) {
    // build() hands this record to the board, so the slot has to be set before it, and it stays
    // set for later boards until it is cleared below.
    start.preLevelSelected[qb::BoardStart::kStartBombSlot] = true;
    BubbleBoardLayer* board = build(withCandidates(20, 5));
    ASSERT_EQ(board->getStartBombCells().size(), 3u);
    EXPECT_TRUE(board->hasStartBombCells());
    for (const auto& cell : board->getStartBombCells()) {
        // The 20 top candidates are in rows 0 and 1 and the five low ones in row 19, so this holds
        // when all three cells come from the low ones.
        EXPECT_GT(cell->row, board->rowCount() - 11);
        EXPECT_FALSE(isCandidate(board, cell->row, cell->column));
    }
    // 20 + 5 candidates less the three start cells.
    EXPECT_EQ(board->getCandidateCells().size(), 22u);

    // Too few in the lowest rows: any candidate will do; fewer candidates give fewer cells.
    EXPECT_EQ(build(withCandidates(20, 2))->getStartBombCells().size(), 3u);
    EXPECT_EQ(build(withCandidates(2, 0))->getStartBombCells().size(), 2u);
    start.preLevelSelected[qb::BoardStart::kStartBombSlot] = false;
    EXPECT_FALSE(build(withCandidates(20, 5))->hasStartBombCells());
}

TEST_F(BoardTargetsTest, RunningEventsPutTicketsOnCandidates) {
    qb::registerEventTicketSources();
    // An end time one hour ahead of the game clock makes the event count as running. The sources
    // are registered first, as building the board is what places the tickets.
    eng::KeyValueStore::getInstance()->setDoubleForKey("wish_wheel_endtime", qb::getGameSeconds() + 3600.0);
    // The number of tickets is random, so several seeds are tried against the range of 3 to 7.
    for (int seed = 1; seed <= 4; ++seed) {
        srand48(seed);
        const BubbleBoardLayer* board = build(withCandidates(20, 0));
        const int tickets = withOverlay(board, 1002);
        EXPECT_GE(tickets, 3);
        EXPECT_LE(tickets, 7);
        // One event alone was given an end time here, so the other three ticket overlays must not
        // turn up.
        EXPECT_EQ(withOverlay(board, 1000) + withOverlay(board, 1001) + withOverlay(board, 1003), 0);
        // A ticket uses up its cell: five tickets would leave 15 candidates.
        EXPECT_EQ(board->getCandidateCells().size(), 20u - tickets);
    }
    const BubbleBoardLayer* board = build(withCandidates(2, 0));
    // Two candidates give two tickets, even though this is below the usual least number of 3.
    EXPECT_EQ(withOverlay(board, 1002), 2);
    const Bubble* ticketed = board->bubbleAt(0, 0);
    ASSERT_NE(ticketed->getChildByName("NodeWishWheelCardTicket"), nullptr);
    EXPECT_EQ(ticketed->getChildByName("NodeWishWheelCardTicket")->getTag(), 1002);

    Level noPlain;
    // A random-colour cell and a bomb are no candidates, so the running event finds no place for a
    // ticket.
    noPlain.cell(0, 0, 23).cell(0, 2, 6);
    EXPECT_EQ(withOverlay(build(noPlain), 1002), 0);
}

// --- level state ---------------------------------------------------------------------------------

TEST_F(BoardSetupTest, TheAttemptPicksTheScriptRowAndCountsForAnalytics) {
    settings.write(1, "20", "100,200,300", "0.3,0.3,0.3,0.3", {"3,1,4", "", "2"});
    Level level;
    // The header names 70 and 69 as the first shots; the script's 3 and 1 have to win over them.
    level.row(0, 1).cell(1, 0, 2).header(qb::kHeaderFirstShot, 70).header(qb::kHeaderSecondShot, 69);

    BubbleBoardLayer* first = build(level);
    EXPECT_EQ(first->getAttemptNumber(), 1);
    EXPECT_EQ(first->getFirstShotColour(), 3);
    EXPECT_EQ(first->getSecondShotColour(), 1);
    // The first two entries went to the two shots on hand, so the next to be read is entry 2, the
    // 4.
    EXPECT_EQ(first->getShotOrderIndex(), 2);
    ASSERT_FALSE(harness.bridge().events().empty());
    EXPECT_EQ(harness.bridge().events().back().name, "a_enter_play_times0");
    // The level number in three digits, then the attempt.
    EXPECT_EQ(harness.bridge().events().back().params, "001@1");

    // The second attempt's row is empty: two of the level's colours are dealt and written into it.
    BubbleBoardLayer* second = build(level);
    EXPECT_EQ(second->getAttemptNumber(), 2);
    EXPECT_EQ(second->getShotOrderIndex(), 2);
    // The script row is the attempt number less one, so attempt 2 writes to row 1.
    EXPECT_EQ(second->getShotOrderEntry(1, 0), second->getFirstShotColour());
    EXPECT_EQ(second->getShotOrderEntry(1, 1), second->getSecondShotColour());
    EXPECT_TRUE(levelColours(second).count(second->getFirstShotColour()));

    // The 190th start counts as the first attempt again.
    qb::setStoredInt("level_play_times", 189);
    EXPECT_EQ(build(level)->getAttemptNumber(), 1);
    // The stored count goes on to 190 and is not set back along with the attempt number.
    EXPECT_EQ(qb::getStoredInt("level_play_times", 0), 190);
}

TEST_F(BoardSetupTest, LevelsFromFiveHundredOnSendNoAttemptEvent) {
    Level level;
    level.row(0, 1);
    // Level index 498 is level 499, the last one that sends the event.
    build(level, 498);
    EXPECT_EQ(harness.bridge().events().back().params, "499@1");
    const size_t before = harness.bridge().events().size();
    build(level, 499);
    // Earlier events stay in the list, so its size is compared; its last entry would still be that
    // of level 499.
    EXPECT_EQ(harness.bridge().events().size(), before);
}

TEST_F(BoardSetupTest, RescueOrderStartsWithSeatOneOrTwo) {
    for (int targets : {0, 1, 2, 5, 35, 40}) {
        SCOPED_TRACE(std::to_string(targets) + " targets");
        Level level;
        level.row(0, 1).header(qb::kHeaderRescueTargets, static_cast<float>(targets));
        const BubbleBoardLayer* board = build(level);
        // The target count keeps the header's number even at 40, while the order below stops at 35
        // seats.
        EXPECT_EQ(board->getRescueTargetCount(), targets);
        std::vector<int> order = board->getRescueOrder();
        const int n = std::min(targets, 35);
        ASSERT_EQ(static_cast<int>(order.size()), n);
        // An empty order has no first seat to look at.
        if (n == 0) continue;
        EXPECT_TRUE(order[0] == 1 || order[0] == 2);
        // The first seat has been checked by now, as sorting loses its place. Once sorted, the
        // seats have to read 1 to n, which rules out both a gap and a repeat.
        std::sort(order.begin(), order.end());
        for (int i = 0; i < n; ++i) EXPECT_EQ(order[i], i + 1);
    }
}

TEST_F(BoardSetupTest, HeaderSettingsAndStoreGiveTheLevelState) {
    settings.write(1, "27", "700,1350,2050", "0.34,0,0.25,0.5");
    Level level;
    level.row(0, 1).header(qb::kHeaderShots, 77).header(qb::kHeaderRescueTargets, 4);
    // Five wins in a row arm the bonus; the four tried further down do not.
    qb::setStoredInt("ConsecutiveVictories", 5);
    BubbleBoardLayer* board = build(level);
    EXPECT_EQ(board->getRemainingBubbleCount(), 32);  // "remainCount" + 5, whatever the header says
    EXPECT_EQ(board->getStartShotCount(), 32);
    EXPECT_EQ(board->getStarScore(2), 2050);
    EXPECT_FLOAT_EQ(board->getMeterFill(3), 0.5f);
    EXPECT_TRUE(board->isStreakBonusArmed());
    // Arming the bonus spends the streak, so 5 goes back to 0, while the 4 below stays in the
    // store. The default of -1 shows that the 0 was really stored.
    EXPECT_EQ(qb::getStoredInt("ConsecutiveVictories", -1), 0);
    // The default is true, so a false can only come from the store.
    EXPECT_FALSE(qb::getStoredBool("bUseTool", true));
    // The index counts from 0, while the current level counts from 1.
    EXPECT_EQ(board->getLevel(), 0);
    EXPECT_EQ(board->getStartBubbleCount(), 11);
    EXPECT_FLOAT_EQ(board->getPendingEffectDelay(), 0.2f + 0.1f * 10);
    EXPECT_EQ(listener.count("shots"), 0);  // reported during init, before the listener was set

    qb::setStoredInt("ConsecutiveVictories", 4);
    EXPECT_FALSE(build(level)->isStreakBonusArmed());
    EXPECT_EQ(qb::getStoredInt("ConsecutiveVictories", -1), 4);
    EXPECT_TRUE(build(level, 3)->isFixedColourLevel());
}

}  // namespace
