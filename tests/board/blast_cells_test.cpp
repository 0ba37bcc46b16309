// The cells each blast and each combination stage reaches, clipped to the board's cells, and the
// order in which the combinations are chosen.
#include "board/specials/blast_cells.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "board/specials/booster_part.h"

namespace {

using qb::BlastReach;
using Cells = std::set<std::pair<int, int>>;

// Without the parity flag even rows are shifted (11 cells), odd rows are not (12 cells).
constexpr bool kParity = false;

// Drops order and reach to compare plain sets. A set would silently swallow a cell listed twice,
// so each insert is checked and a repeat fails the test.
Cells cellsOf(const qb::BlastCells& reach) {
    Cells cells;
    for (const BlastReach& r : reach)
        EXPECT_TRUE(cells.insert({r.row, r.column}).second) << r.row << "," << r.column;
    return cells;
}

// Builds the expected rectangle with both bounds included and leaves out cells the row lacks. For
// example, block(0, 4, 0, 11) gives 11 cells in rows 0, 2 and 4 and 12 in rows 1 and 3, 57 in all.
Cells block(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    Cells cells;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            if (qb::isBoardCell(r, c, kParity)) cells.insert({r, c});
    return cells;
}

// Keeps the order of the list, which cellsOf loses, for the tests where the sweep's sequence
// matters.
std::vector<int> columnsOf(const qb::BlastCells& reach) {
    std::vector<int> columns;
    for (const BlastReach& r : reach) columns.push_back(r.column);
    return columns;
}

TEST(BlastCells, TheSingleBlastsReachTheirCellsAndStopAtTheBoardsEdges) {
    struct Case {
        const char* what;
        qb::BlastCells cells;
        std::size_t count;
    };
    // In the open a bomb takes 4 cells in its own row, 4 in each row next to it and 3 in each row
    // beyond: 4 + 8 + 6 = 18. On row 149 the two rows below fall away, leaving 4 + 4 + 3 = 11. A
    // column blast spans at most seven rows, so from row 21 it covers 21 to 15, and column 11
    // exists only in the odd ones: 21, 19, 17 and 15.
    const Case cases[] = {
        {"bomb in the open", qb::bombCells(10, 5, kParity), 18},
        {"bomb in the top-left corner", qb::bombCells(0, 0, kParity), 7},
        {"bomb at the right end of a 12-cell row", qb::bombCells(11, 11, kParity), 10},
        {"row blast in an 11-cell row", qb::rowBlastCells(4, 3, kParity), 11},
        {"row blast in a 12-cell row", qb::rowBlastCells(5, 3, kParity), 12},
        {"column blast from row 3", qb::columnBlastCells(3, 4, kParity), 4},
        {"column blast from row 20", qb::columnBlastCells(20, 4, kParity), 7},
        {"column 11 skips the 11-cell rows", qb::columnBlastCells(21, 11, kParity), 4},
        {"small blast in the open", qb::smallBlastCells(10, 5, kParity), 6},
        {"small blast on row 0, column 0", qb::smallBlastCells(0, 0, kParity), 3},
        {"bomb on the last row", qb::bombCells(149, 5, kParity), 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Cells cells = cellsOf(c.cells);
        EXPECT_EQ(cells.size(), c.count);
        for (const auto& [r, col] : cells) EXPECT_TRUE(qb::isBoardCell(r, col, kParity)) << r << "," << col;
    }
}

TEST(BlastCells, TheBombsRingsAreTheNeighboursAndTheCellsBeyondThem) {
    const auto cells = qb::bombCells(10, 5, kParity);
    int inner = 0;
    for (const BlastReach& c : cells) {
        // This box is wider than the true neighbourhood: it holds eight cells around the centre,
        // but a bubble in staggered rows touches six. The count after the loop closes that gap.
        const bool neighbour = std::abs(c.row - 10) <= 1 && std::abs(c.column - 5) <= 1;
        if (c.reach == 1) {
            ++inner;
            EXPECT_TRUE(neighbour) << c.row << "," << c.column;
        } else {
            EXPECT_EQ(c.reach, 2);
        }
        // The landing cell itself is not part of the reach.
        EXPECT_FALSE(c.row == 10 && c.column == 5);
        EXPECT_LE(std::abs(c.row - 10), 2);
    }
    EXPECT_EQ(inner, 6);
}

TEST(BlastCells, SweepsRunInTheirOrderWithTheirReach) {
    // The row blast: the landing column, right to the end, then leftwards.
    EXPECT_EQ(columnsOf(qb::rowBlastCells(5, 3, kParity)),
              (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 2, 1, 0}));
    // The column blast climbs from the landing row towards row 0, and reach counts the steps: rows
    // 3, 2, 1, 0 have reach 0, 1, 2, 3.
    const auto column = qb::columnBlastCells(3, 4, kParity);
    for (std::size_t i = 0; i < column.size(); ++i) {
        EXPECT_EQ(column[i].row, 3 - static_cast<int>(i));
        EXPECT_EQ(column[i].reach, static_cast<float>(i));
    }
    // The line tool: three either side of the target, clipped by the row's cells.
    EXPECT_EQ(columnsOf(qb::lineToolCells(5, 1, kParity)), (std::vector<int>{1, 0, 2, 3, 4}));
    // Column 10 in a 12-cell row has one cell to its right, so the sweep goes left through 9, 8, 7
    // and ends with 11. In the 11-cell row 4 below, column 10 is the last and the right side is
    // empty.
    EXPECT_EQ(columnsOf(qb::lineToolCells(5, 10, kParity)), (std::vector<int>{10, 9, 8, 7, 11}));
    EXPECT_EQ(columnsOf(qb::lineToolCells(4, 10, kParity)), (std::vector<int>{10, 9, 8, 7}));
    EXPECT_EQ(columnsOf(qb::lineToolCells(5, 5, kParity)), (std::vector<int>{5, 4, 3, 2, 6, 7, 8}));
}

// Landings near an edge are used so that the expected blocks show the clipping. Seven rows around
// row 1 would be -2 to 4, which leaves 0 to 4.
TEST(BlastCells, CombinationStagesKeepToTheGrid) {
    // A landing in row 1: the seven-row bands cover rows 0..4 only.
    EXPECT_EQ(cellsOf(qb::redBandCells(1, kParity)), block(0, 4, 0, 11));
    EXPECT_EQ(cellsOf(qb::blueBandCells(1, kParity)), block(0, 4, 0, 11));
    EXPECT_EQ(cellsOf(qb::yellowLookCells(1, 6, kParity)), block(0, 4, 0, 11));
    // The ten-row band reaches one row further down than the seven-row ones, to row 5, four below
    // the landing.
    EXPECT_EQ(cellsOf(qb::tenRowBandCells(1, 6, kParity)), block(0, 5, 0, 11));
    EXPECT_EQ(cellsOf(qb::tripleRowCells(0, 6, kParity)), block(0, 1, 0, 11));
    // Columns -1 to 1 are clipped to 0 and 1, and the rows run from the landing row 2 up to row 0.
    EXPECT_EQ(cellsOf(qb::tripleColumnCells(2, 0, kParity)), block(0, 2, 0, 1));
    EXPECT_EQ(cellsOf(qb::greenLookCells(5, kParity)), block(5, 5, 0, 11));
    // Red+blue at column 0: five rows high in columns 0 and 1, three rows elsewhere.
    Cells wide = block(8, 12, 0, 1);
    // The loop starts at column 2, since the taller block already holds columns 0 and 1 of these
    // rows.
    for (const auto& cell : block(9, 11, 2, 11)) wide.insert(cell);
    EXPECT_EQ(cellsOf(qb::wideRowBandCells(10, 0, kParity)), wide);
}

TEST(BlastCells, TheBandsGrowFromTheirEdge) {
    // The red band starts at column 0 wherever the bubble landed, so a cell's reach is simply its
    // column.
    for (const BlastReach& c : qb::redBandCells(10, kParity))
        EXPECT_EQ(c.reach, static_cast<float>(c.column));
    // The ten-row band spreads both ways from the landing column: from column 4, column 0 has
    // reach 4 and column 11 has reach 7.
    for (const BlastReach& c : qb::tenRowBandCells(10, 4, kParity))
        EXPECT_EQ(c.reach, static_cast<float>(std::abs(c.column - 4)));
    // The four values fix where the measured side changes: column 4 counts to column 11, giving 7,
    // while column 5 already counts to column 0, giving 5.
    EXPECT_EQ(qb::edgeReach(0), 11);
    EXPECT_EQ(qb::edgeReach(4), 7);
    EXPECT_EQ(qb::edgeReach(5), 5);
    EXPECT_EQ(qb::edgeReach(11), 11);
}

TEST(BoosterCombinations, TheChoiceTakesTheFirstListedSetOfTheCount) {
    using qb::Combination;
    using Flags = std::array<bool, qb::kBoosterColours>;
    // Flags in meter order: red, blue, green, yellow.
    struct Case {
        // How many boosters are to be combined. It is separate from the flags, which may have more
        // colours armed than this.
        int count;
        Flags armed;
        Combination expected;
    };
    // With spare colours armed the order of the sets decides: a count of 3 with all four armed
    // gives red, green and yellow. Without green, the first two sets fail and red, yellow and blue
    // is taken. A count of 4 with three armed gives kNone, so the choice does not fall back to a
    // smaller set.
    const Case cases[] = {
        {4, {true, true, true, true}, Combination::kAllFour},
        {3, {true, true, true, true}, Combination::kRedGreenYellow},
        {3, {true, true, true, false}, Combination::kRedGreenBlue},
        {3, {true, true, false, true}, Combination::kRedYellowBlue},
        {3, {false, true, true, true}, Combination::kGreenYellowBlue},
        {2, {true, true, true, true}, Combination::kRedGreen},
        {2, {true, false, false, true}, Combination::kRedYellow},
        {2, {true, true, false, false}, Combination::kRedBlue},
        {2, {false, false, true, true}, Combination::kGreenYellow},
        {2, {false, true, true, false}, Combination::kGreenBlue},
        {2, {false, true, false, true}, Combination::kYellowBlue},
        {1, {true, false, false, false}, Combination::kNone},
        {4, {true, true, true, false}, Combination::kNone},
        {2, {true, false, false, false}, Combination::kNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qb::chooseCombination(c.count, c.armed), c.expected) << c.count;
    }
}

}  // namespace
