// The grid's rules on their own: row parity, cell centres, the cell under a point, neighbours and the
// rows a board keeps in use.
#include "board/grid_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using qb::GridCell;
using qb::GridGeometry;

TEST(GridGeometry, RowParityDecidesWhichRowsAreShifted) {
    struct Case {
        bool parity;
        int row;
        float x;  // centre of column 0
    };
    const Case cases[] = {{false, 0, 60}, {false, 1, 30}, {false, 2, 60},
                          {true, 0, 30},  {true, 1, 60},  {true, 149, 60}};
    for (const Case& c : cases) {
        const GridGeometry g{520, false, c.parity};
        EXPECT_FLOAT_EQ(g.cellCentre(c.row, 0).x, c.x) << "parity " << c.parity << " row " << c.row;
        EXPECT_FLOAT_EQ(g.cellCentre(c.row, 11).x - g.cellCentre(c.row, 0).x, 660) << "row " << c.row;
    }
}

TEST(GridGeometry, LowestRowInUseSitsAt717Or773WhateverTheRows) {
    for (int rows : {10, 12, 44, 150}) {
        for (bool tall : {false, true}) {
            const GridGeometry g{rows * qb::kRowHeight, tall, false};
            EXPECT_FLOAT_EQ(g.cellCentre(rows - 1, 3).y, tall ? 773 : 717) << rows << " rows, tall " << tall;
            EXPECT_FLOAT_EQ(g.cellCentre(rows - 2, 3).y - g.cellCentre(rows - 1, 3).y, 52);
        }
    }
}

TEST(GridGeometry, CellUnderAPointIsOnlyAnEstimateNearTheRightEdge) {
    // The column step of the estimate is 62, and its half-cell shift follows the row's own parity.
    struct Case {
        bool parity;
        int row;
        float x;
        int column;
    };
    const Case cases[] = {
        {true, 0, 690, 11},   // even unshifted row: the centre of column 11 reads right
        {true, 0, 665, 10},   // its left part reads as column 10
        {false, 1, 690, 10},  // odd unshifted row: even the centre of column 11 reads as 10
        {false, 0, 660, 10},  // shifted row, column 10's centre
        {false, 2, 60, 0},
    };
    for (const Case& c : cases) {
        const GridGeometry g{10 * qb::kRowHeight, false, c.parity};
        const float y = g.cellCentre(c.row, 0).y;
        EXPECT_EQ(g.cellUnder({c.x, y}), (GridCell{c.row, c.column}))
            << "parity " << c.parity << " x " << c.x;
    }
    // Rows read right from anywhere inside the row's band, on tall screens too.
    const GridGeometry tall{44 * qb::kRowHeight, true, false};
    for (int row : {0, 7, 43}) EXPECT_EQ(tall.cellUnder({300, tall.cellCentre(row, 4).y + 20}).row, row);
}

TEST(GridGeometry, NeighboursFollowTheRowSign) {
    auto sorted = [](std::array<GridCell, 6> cells) {
        std::sort(cells.begin(), cells.end(), [](GridCell a, GridCell b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        return cells;
    };
    // Unshifted row (sign 1): the rows above and below meet it at columns c - 1 and c.
    EXPECT_EQ(sorted(qb::neighbourCells(5, 4, 1)),
              (std::array<GridCell, 6>{{{4, 3}, {4, 4}, {5, 3}, {5, 5}, {6, 3}, {6, 4}}}));
    // Shifted row (sign 0): at columns c and c + 1.
    EXPECT_EQ(sorted(qb::neighbourCells(5, 4, 0)),
              (std::array<GridCell, 6>{{{4, 4}, {4, 5}, {5, 3}, {5, 5}, {6, 4}, {6, 5}}}));
    // Cells at the border are listed; the caller leaves out those outside the grid.
    int inside = 0;
    for (const GridCell& n : qb::neighbourCells(0, 0, 1)) inside += qb::isInsideGrid(n.row, n.column);
    EXPECT_EQ(inside, 2);
}

TEST(GridGeometry, RowsInUse) {
    struct Case {
        int lastRow;
        bool gear;
        bool tall;
        int rows;
    };
    const Case cases[] = {
        {4, false, false, 10},  {4, false, true, 12},  {-1, false, false, 10},
        {-1, true, true, 12},   {9, false, false, 10}, {9, true, false, 11},
        {20, false, false, 21}, {20, true, true, 22},  {149, false, false, 150},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qb::rowsInUseFor(c.lastRow, c.gear, c.tall), c.rows)
            << "last row " << c.lastRow << " gear " << c.gear << " tall " << c.tall;
    }
}

}  // namespace
