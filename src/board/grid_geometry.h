#pragma once

#include <array>

#include "eng/base/geometry.h"

namespace qb {

// The board's hexagonal grid as plain rules, so that they can be used (and tested) without a board.
// Row 0 is the top row; rows alternate between shifted (half a cell to the right) and unshifted.

inline constexpr int kGridRows = 150;
inline constexpr int kGridColumns = 12;
inline constexpr float kCellWidth = 60;
inline constexpr float kRowHeight = 52;

// A cell of the grid by row and column; (-1, -1) stands for none.
struct GridCell {
    int row = -1;
    int column = -1;

    constexpr bool isValid() const { return row >= 0 && column >= 0; }
    constexpr bool operator==(const GridCell& o) const { return row == o.row && column == o.column; }
    constexpr bool operator!=(const GridCell& o) const { return !(*this == o); }
};

constexpr bool isInsideGrid(int row, int column) {
    return row >= 0 && row < kGridRows && column >= 0 && column < kGridColumns;
}

// 0 for a shifted row, 1 for an unshifted one. Without the level's parity flag the even rows are
// shifted; with it the odd ones.
constexpr int rowSignFor(int row, bool rowParity) {
    const int odd = row & 1;
    return rowParity ? 1 - odd : odd;
}

// The six cells around (row, column), inside the grid or not: left, right, the two above, the two below.
// rowSign is the sign of the cell's own row (rowSignFor).
std::array<GridCell, 6> neighbourCells(int row, int column, int rowSign);

// Rows the board keeps in use for a board whose lowest bubble row is lastRow (-1: no bubble):
// down to that row, one more when that row holds a gear, and never fewer than 10 (12 on a tall screen).
int rowsInUseFor(int lastRow, bool gearOnLastRow, bool tallScreen);

// Cell centres and the cell under a point, for a board of the given height (rows in use x 52).
struct GridGeometry {
    float totalHeight = 0;
    bool tallScreen = false;
    bool rowParity = false;

    int rowSign(int row) const { return rowSignFor(row, rowParity); }
    // The lowest row in use sits at y 717 (773 on a tall screen); rows above go up 52 points each.
    eng::Vec2 cellCentre(int row, int column) const;
    // An estimate only: the column step is 62 and the half-cell shift follows the row's own parity, so
    // callers search the cells around the answer. Points off the board give cells outside the grid.
    GridCell cellUnder(eng::Vec2 point) const;
};

}  // namespace qb
