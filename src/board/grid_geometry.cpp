#include "board/grid_geometry.h"

#include <algorithm>

namespace qb {

namespace {
// Height of the top of the lowest row in use above the board's origin, before the board height.
constexpr float kBaseline = 695;
constexpr float kTallLift = 56;
constexpr float kHalfCell = 30;
constexpr float kColumnStepEstimate = 62;
}  // namespace

std::array<GridCell, 6> neighbourCells(int row, int column, int rowSign) {
    // An unshifted row meets the rows above and below at its own column and the one to the left; a
    // shifted row at its own column and the one to the right.
    const int a = rowSign == 1 ? column - 1 : column;
    const int b = a + 1;
    return {GridCell{row, column - 1}, GridCell{row, column + 1}, GridCell{row - 1, a},
            GridCell{row - 1, b},      GridCell{row + 1, a},      GridCell{row + 1, b}};
}

int rowsInUseFor(int lastRow, bool gearOnLastRow, bool tallScreen) {
    int rows = lastRow + 1;
    if (lastRow >= 0 && gearOnLastRow) ++rows;
    return std::max(rows, tallScreen ? 12 : 10);
}

eng::Vec2 GridGeometry::cellCentre(int row, int column) const {
    float x = kCellWidth * static_cast<float>(column) + kHalfCell;
    if (rowSign(row) == 0) x += kHalfCell;
    const float y = totalHeight + kBaseline + (tallScreen ? kTallLift : 0) -
                    kRowHeight * static_cast<float>(row) - kHalfCell;
    return {x, y};
}

GridCell GridGeometry::cellUnder(eng::Vec2 point) const {
    const float top = totalHeight + kBaseline + (tallScreen ? kTallLift : 0);
    const int row = static_cast<int>((top - point.y) / kRowHeight);
    const float shift = (row & 1) ? kHalfCell : 0;
    const int column = static_cast<int>((point.x - shift) / kColumnStepEstimate);
    return {row, column};
}

}  // namespace qb
