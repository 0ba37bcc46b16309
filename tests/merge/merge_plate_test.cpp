/*
 * Checks the merge rules that need no screen: which cells exist, what a drop does, how an item
 * rises a level, and how plates and bubble records turn into text and back. A plate is a grid of
 * seven columns numbered row by row, so the tests go from an index to its cell with i % 7 and i /
 * 7. Items are written as type, level and an optional bubble flag, which stops merges, hints and
 * ownership but is not stored with the plate. Tests that draw random items seed the generator
 * first.
 */
#include "merge/merge_plate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "merge/merge_bubble_records.h"

namespace {

using qb::MergeCellItem;
using qb::MergeDrop;
using qb::MergePlate;

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(MergeCells, ValidCellsLeaveTheBottomRightBlockFree) {
    int valid = 0;
    // The loops go one step past each edge, so outside cells are asked about too and must add 0.
    // The grid has 7 x 9 = 63 cells, less the 2 x 2 block at columns 5-6 and rows 7-8, which
    // leaves 59.
    for (int r = -1; r <= 9; ++r)
        for (int c = -1; c <= 7; ++c) valid += MergePlate::isValidCell(c, r);
    EXPECT_EQ(valid, 59);
    EXPECT_FALSE(MergePlate::isValidCell(5, 7));
    EXPECT_FALSE(MergePlate::isValidCell(6, 8));
    EXPECT_TRUE(MergePlate::isValidCell(4, 8));
    EXPECT_TRUE(MergePlate::isValidCell(6, 6));

    struct Case {
        float x, y;
        bool over;
        int column, row;
    };
    // y grows upwards while rows count from the top: y 55 is row 8 and y 790 is row 0. Four units
    // higher, at 794, the point is off the board.
    for (const Case c : {Case{53, 55, true, 0, 8}, Case{12, 100, false, 0, 0}, Case{614, 400, true, 6, 4},
                         Case{300, 790, true, 3, 0}, Case{300, 794, false, 0, 0}}) {
        int column = -1, row = -1;
        EXPECT_EQ(qb::mergeCellAt(c.x, c.y, column, row), c.over) << c.x << "," << c.y;
        // On a miss the test asks nothing about column and row, so callers should not read them
        // then.
        if (c.over) {
            EXPECT_EQ(std::make_pair(column, row), std::make_pair(c.column, c.row)) << c.x << "," << c.y;
        }
    }
}

TEST(MergeDrop, DecisionTable) {
    const MergeCellItem empty{};
    const MergeCellItem sand3{1, 3}, sand3b{1, 3, true}, sand4{1, 4}, chair3{2, 3};
    // Type 15 is the stone, and its level limits what it copies: in the table level 1 copies food
    // at 8 but not at 9, level 2 at 10 but not at 11, and level 3 still copies 11.
    const MergeCellItem stone1{15, 1}, stone2{15, 2}, stone3{15, 3};
    const MergeCellItem food8{5, 8}, food9{5, 9}, food10{5, 10}, food11{5, 11}, food8b{5, 8, true};
    struct Case {
        const char* what;
        // a is the dragged item and b what the target cell holds. A move to an empty cell is
        // reported as Swap too, with b empty.
        MergeCellItem a, b;
        bool targetIsFrom, targetValid;
        MergeDrop outcome;
    };
    const Case cases[] = {
        {"own cell", sand3, sand3, true, true, MergeDrop::SnapBack},
        {"reserved cell", sand3, empty, false, false, MergeDrop::SnapBackKeepFrom},
        {"two stones never merge", stone1, stone1, false, true, MergeDrop::Swap},
        {"bubbled same item swaps", sand3b, sand3, false, true, MergeDrop::Swap},
        {"onto a bubbled same item", sand3, sand3b, false, true, MergeDrop::Swap},
        {"same type and level", sand3, sand3, false, true, MergeDrop::Merge},
        {"same type, other level", sand3, sand4, false, true, MergeDrop::Swap},
        {"other type", sand3, chair3, false, true, MergeDrop::Swap},
        {"item onto a stone", sand3, stone1, false, true, MergeDrop::Swap},
        {"to an empty cell", sand3, empty, false, true, MergeDrop::Swap},
        {"stone 1 copies level 8", stone1, food8, false, true, MergeDrop::Copy},
        {"stone 1 swaps with level 9", stone1, food9, false, true, MergeDrop::Swap},
        {"stone 2 copies level 10", stone2, food10, false, true, MergeDrop::Copy},
        {"stone 2 swaps with level 11", stone2, food11, false, true, MergeDrop::Swap},
        {"stone 3 copies level 11", stone3, food11, false, true, MergeDrop::Copy},
        {"stone on a bubbled item", stone1, food8b, false, true, MergeDrop::Swap},
        {"stone on an empty cell moves", stone1, empty, false, true, MergeDrop::Swap},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qb::decideMergeDrop(c.a, c.b, c.targetIsFrom, c.targetValid), c.outcome) << c.what;
        // The highlight promises exactly the merges and copies the drop will do.
        const bool lights = c.outcome == MergeDrop::Merge || c.outcome == MergeDrop::Copy;
        // mergeHighlightShows is not told whether the target is valid, so the two functions are
        // compared only on valid cells.
        if (c.targetValid) {
            EXPECT_EQ(qb::mergeHighlightShows(c.a, c.b, c.targetIsFrom), lights) << c.what;
        }
    }
}

TEST(MergeLevelUp, RaisesWithinTheLineAndChangesLineAtTheTop) {
    // The item is changed in place. The other arguments are the number of open lines and the type
    // at which the search for a higher line starts.
    MergeCellItem sand{1, 3};
    EXPECT_TRUE(qb::mergeLevelUp(sand, 8, 1));
    EXPECT_EQ(sand, (MergeCellItem{1, 4}));

    // Sand tops at 7: from start type 1 the first line above 7 is chair (8).
    MergeCellItem top{1, 7};
    EXPECT_TRUE(qb::mergeLevelUp(top, 8, 1));
    EXPECT_EQ(top, (MergeCellItem{2, 8}));
    // From start type 5 the walk 5, 6, ... finds food (11) first.
    top = {1, 7};
    EXPECT_TRUE(qb::mergeLevelUp(top, 8, 5));
    EXPECT_EQ(top, (MergeCellItem{5, 8}));

    // Tasty tops at 14 and no unlocked line of 1..8 goes higher: refused, unchanged.
    MergeCellItem tasty{8, 14};
    // Trying each start from 1 to 8 shows that the refusal does not depend on where the walk
    // begins.
    for (int start = 1; start <= 8; ++start) {
        EXPECT_FALSE(qb::mergeLevelUp(tasty, 8, start));
        EXPECT_EQ(tasty, (MergeCellItem{8, 14}));
    }
    // With 14 lines open, treasure (15) and adventure (16) reach higher.
    EXPECT_TRUE(qb::mergeLevelUp(tasty, 14, 9));
    // The walk starts at type 9, and type 13 is the first line it meets that reaches level 15, so
    // (8,14) becomes (13,15).
    EXPECT_EQ(tasty, (MergeCellItem{13, 15}));
    MergeCellItem adventure{14, 16};
    EXPECT_FALSE(qb::mergeLevelUp(adventure, 14, 3)) << "nothing is above the highest line";
}

TEST(MergePlateStore, RoundTripAndTheExampleString) {
    MergePlate plate;
    // (5,1) is index 1 * 7 + 5 = 12, so twelve empty cells come before the two items and 63 - 14 =
    // 49 after them.
    plate.at(5, 1) = {4, 1};
    plate.at(6, 1) = {4, 1};
    const std::string text = plate.serialize();
    EXPECT_EQ(text, repeat("0*0*", 12) + "4*1*4*1*" + repeat("0*0*", 49));

    srand48(7);
    MergePlate full = MergePlate::firstRun();
    full.at(3, 3) = {13, 15, true};  // a bubbled item is written like any other
    const std::optional<MergePlate> back = MergePlate::parse(full.serialize());
    ASSERT_TRUE(back.has_value());
    for (int i = 0; i < MergePlate::kCells; ++i) {
        MergeCellItem expected = full.atIndex(i);
        // The text holds only type and level, so a bubbled item comes back without its bubble; the
        // flag is cleared here to match.
        expected.inBubble = false;
        EXPECT_EQ(back->atIndex(i), expected) << "cell " << i;
    }

    // A text this short is refused as a whole, unlike a longer one with bad cells, which loads
    // with those cells empty.
    EXPECT_FALSE(MergePlate::parse(text.substr(0, 125)).has_value()) << "125 characters count as none";
    EXPECT_FALSE(MergePlate::parse("").has_value());
}

TEST(MergePlateStore, DamagedValuesReadAsEmptyCells) {
    // Cell 0: type out of range; 1: negative type; 2: level above the line's top; 3: level 0; 4: a
    // valid chair; 5: garbage; 6: a number too big for any type; cell 54 (5, 7) is reserved.
    const std::string withReserved = "99*3*-4*1*1*8*2*0*2*5*x*y*9999999999*1*" + repeat("0*0*", 47) + "3*2*";
    // Shorter text would be refused before any cell is read. Seven pairs and 47 empty ones put the
    // last pair at index 54, which is column 5, row 7.
    ASSERT_GE(withReserved.size(), 126u);
    const std::optional<MergePlate> plate = MergePlate::parse(withReserved);
    ASSERT_TRUE(plate.has_value());
    EXPECT_EQ(plate->atIndex(0), MergeCellItem{});
    EXPECT_EQ(plate->atIndex(1), MergeCellItem{});
    EXPECT_EQ(plate->atIndex(2), MergeCellItem{});
    EXPECT_EQ(plate->atIndex(3), MergeCellItem{});
    EXPECT_EQ(plate->atIndex(4), (MergeCellItem{2, 5}));
    EXPECT_EQ(plate->atIndex(5), MergeCellItem{});
    EXPECT_EQ(plate->atIndex(6), MergeCellItem{}) << "an overflowing number reads as empty";
    EXPECT_EQ(plate->atIndex(54), MergeCellItem{}) << "a reserved cell never holds an item";
    // Only the chair counts. The text ends at cell 54, and the eight cells missing after it do not
    // make the parse fail.
    EXPECT_EQ(plate->itemCount(), 1);
}

TEST(MergeFirstRun, ThirtyFiveItemsWithTheTwoFlowers) {
    for (long seed : {1L, 2L, 99L}) {
        srand48(seed);
        const MergePlate plate = MergePlate::firstRun();
        EXPECT_EQ(plate.itemCount(), 35);
        EXPECT_EQ(plate.at(5, 1), (MergeCellItem{4, 1}));
        EXPECT_EQ(plate.at(6, 1), (MergeCellItem{4, 1}));
        int byType[16] = {};
        for (int i = 0; i < MergePlate::kCells; ++i) {
            const MergeCellItem& c = plate.atIndex(i);
            // Indexed by type; an empty cell adds 0, so it does not disturb the counts.
            byType[c.type] += !c.empty();
            if (!MergePlate::isValidCell(i % 7, i / 7)) {
                EXPECT_TRUE(c.empty());
            }
            if (!c.empty()) {
                EXPECT_EQ(c.level, 1);
            }
        }
        // The five counts add up to the 35 items, 2 + 7 + 9 + 9 + 8, so no other type can be on
        // the plate.
        EXPECT_EQ(byType[4], 2);
        EXPECT_EQ(byType[5], 7);
        EXPECT_EQ(byType[2], 9);
        EXPECT_EQ(byType[7], 9);
        EXPECT_EQ(byType[8], 8);
    }
}

TEST(MergeChestDrop, FillsFreeCellsWithinTheChestsLevels) {
    srand48(3);
    MergePlate plate = MergePlate::firstRun();  // 24 free valid cells
    ASSERT_EQ(plate.freeCellCount(), 24);
    // Asks for six items of at most level 9 from types 1 to 8; the result lists the indexes of the
    // cells that were filled.
    const std::vector<int> placed = plate.dropChestItems(6, 9, 8);
    ASSERT_EQ(placed.size(), 6u);
    for (int i : placed) {
        EXPECT_TRUE(MergePlate::isValidCell(i % 7, i / 7));
        const MergeCellItem& c = plate.atIndex(i);
        EXPECT_GE(c.type, 1);
        EXPECT_LE(c.type, 8);
        EXPECT_GE(c.level, 1);
        EXPECT_LE(c.level, 9);
        EXPECT_LE(c.level, qb::MergeItemTables::maxLevel(c.type)) << "a line that reaches the level";
    }
    EXPECT_EQ(plate.freeCellCount(), 18);

    // Exactly as many free cells as items: all are filled; one fewer: nothing is placed.
    while (plate.freeCellCount() > 6) plate.addItem(1, 1);
    // The loop stops at exactly six free cells, so this drop needs each of them.
    EXPECT_EQ(plate.dropChestItems(6, 3, 8).size(), 6u);
    EXPECT_EQ(plate.freeCellCount(), 0);
    MergePlate five = plate;
    // Frees five cells of the full copy, using indexes from the first drop because those were
    // checked to be valid. Six items do not fit, and no part of the drop may be placed.
    for (int i = 0; i < 5; ++i) five.atIndex(placed[i]) = {};
    EXPECT_TRUE(five.dropChestItems(6, 3, 8).empty());
    EXPECT_EQ(five.freeCellCount(), 5);
    EXPECT_FALSE(plate.addItem(1, 1)) << "a full board takes nothing";
}

TEST(MergeHints, PairsSkipStonesAndBubbles) {
    MergePlate plate;
    plate.at(0, 0) = {1, 2};
    plate.at(3, 0) = {1, 2};
    plate.at(0, 1) = {15, 1};
    plate.at(1, 1) = {15, 1};
    plate.at(2, 2) = {3, 4};
    plate.at(4, 4) = {3, 4, true};
    // The pair is listed from both ends: cell 0 with 3, then cell 3 with 0. The two stones match
    // but do not count, and the free (3,4) has only a bubbled partner.
    EXPECT_EQ(plate.hintPairs(), (std::vector<int>{0, 3, 3, 0}));
    // Of the six items set above five are owned: stones count here although they give no hint.
    EXPECT_EQ(plate.ownedItems().size(), 5u) << "the bubbled item is not owned";
}

TEST(MergeBubbleRecords, StoredFormAndLiveness) {
    using qb::MergeBubbleRecords;
    const std::vector<qb::MergeBubbleRecord> two = {{3, 4, 812345678}, {0, 8, 812345690}};
    // The ends lie 78 and 90 seconds ahead, more than the 60 that isLive accepts, yet both are
    // written: format leaves out ended records, not those too far ahead.
    EXPECT_EQ(MergeBubbleRecords::format(two, 812345600), "3*4*812345678*0*8*812345690");
    EXPECT_EQ(MergeBubbleRecords::parse("3*4*812345678*0*8*812345690"), two);
    EXPECT_EQ(MergeBubbleRecords::format(two, 812345680), "0*8*812345690") << "ended records are not written";
    // A record takes three numbers, so two of them give none.
    EXPECT_TRUE(MergeBubbleRecords::parse("3*4").empty());
    EXPECT_TRUE(MergeBubbleRecords::parse("").empty());
    // Cells off the grid are dropped rather than used as indexes.
    EXPECT_EQ(MergeBubbleRecords::parse("7*0*5*-1*2*5*2*9*5*6*8*5*"),
              (std::vector<qb::MergeBubbleRecord>{{6, 8, 5}}));

    struct Case {
        int offset;
        bool live;
        int left;
    };
    // A record is live while its end is 0 to 60 seconds ahead. At the end second itself it is
    // still live with 0 left; one ending 61 seconds ahead is not live and also reports 0.
    for (const Case c :
         {Case{0, true, 0}, Case{1, true, 1}, Case{60, true, 60}, Case{61, false, 0}, Case{-1, false, 0}}) {
        const qb::MergeBubbleRecord r{0, 0, 1000 + c.offset};
        EXPECT_EQ(MergeBubbleRecords::isLive(r, 1000), c.live) << c.offset;
        EXPECT_EQ(MergeBubbleRecords::secondsLeft(r, 1000), c.left) << c.offset;
    }
}

}  // namespace
