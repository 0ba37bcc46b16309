#pragma once

#include <array>
#include <cstddef>

#include "board/grid_geometry.h"

namespace qb {

// The cells each blast reaches, as plain rules of the grid so that they can be checked without a
// board. Every list holds board cells only: rows 0..149, and column 11 only in a row of 12 cells (a
// row whose sign is 1). `reach` is the measure the blast's delays grow with: the ring of a bomb, the
// distance in cells from a blast's centre or edge.
struct BlastReach {
    int row;
    int column;
    float reach;
};

// The cells one blast reaches, held in place: blasts go off many to a frame, and a heap list of
// this size would be among the larger requests the allocator sees mid-frame.
class BlastCells {
  public:
    // Ten rows of twelve cells, the widest band.
    static constexpr std::size_t kCapacity = 120;
    void push_back(const BlastReach& cell) {
        if (size_ < kCapacity) cells_[size_++] = cell;
    }
    const BlastReach* begin() const { return cells_.data(); }
    const BlastReach* end() const { return cells_.data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const BlastReach& operator[](std::size_t i) const { return cells_[i]; }

  private:
    std::array<BlastReach, kCapacity> cells_;
    std::size_t size_ = 0;
};

// Whether (row, column) is a cell of the board for this parity.
bool isBoardCell(int row, int column, bool rowParity);

// The distance between two cells as if the grid were square.
float squareDistance(int r1, int c1, int r2, int c2);

// The columns between a column and the farther edge of the board.
int edgeReach(int column);

// Bomb: the six neighbours (reach 1) and the twelve cells beyond them (reach 2).
BlastCells bombCells(int row, int column, bool rowParity);
// Row blast: the landing row from the landing column to its right end, then leftwards to column 0;
// reach is the column distance. The landing cell comes once.
BlastCells rowBlastCells(int row, int column, bool rowParity);
// Column blast: the landing column from the landing row up six rows; reach is the row distance.
BlastCells columnBlastCells(int row, int column, bool rowParity);
// Small blast: the six neighbours, reach 1.
BlastCells smallBlastCells(int row, int column, bool rowParity);

// Line tool: the target row from the target column down three columns, then up to three to its right;
// reach is the column distance.
BlastCells lineToolCells(int row, int column, bool rowParity);

// --- the stages of the combinations ---
// Three columns (column - 1 .. column + 1), the landing row up six rows; reach: distance to the landing.
BlastCells tripleColumnCells(int row, int column, bool rowParity);
// Three rows (row - 1 .. row + 1), first the columns from the landing column down to 0, then those to
// its right; reach: distance to the landing.
BlastCells tripleRowCells(int row, int column, bool rowParity);
// Seven rows (row - 3 .. row + 3), every column; reach: distance to the landing.
BlastCells yellowLookCells(int row, int column, bool rowParity);
// The landing row, every column.
BlastCells greenLookCells(int row, bool rowParity);
// Seven rows, columns 11 down to 0; reach: distance to the right end of the landing row.
BlastCells blueBandCells(int row, bool rowParity);
// Seven rows, column 0 first; reach: the column index.
BlastCells redBandCells(int row, bool rowParity);
// Three rows, five in the columns next to the landing one, first right of the landing column, then
// from it leftwards; reach: distance to the landing.
BlastCells wideRowBandCells(int row, int column, bool rowParity);
// Ten rows (row - 5 .. row + 4), first right of the landing column, then from it leftwards; reach:
// the column distance alone.
BlastCells tenRowBandCells(int row, int column, bool rowParity);

}  // namespace qb
