// The cells of the blasts and of the combinations' stages.
#include "board/specials/blast_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qb {

namespace {

// Cells off the board are dropped here without a word, so the lists below may ask for ranges that
// run past an edge: for landing row 1 a range from row - 3 starts at row -2, and nothing is listed
// until row 0.
void addIfCell(BlastCells& cells, int row, int column, bool rowParity, float reach) {
    if (isBoardCell(row, column, rowParity)) cells.push_back({row, column, reach});
}

// Compares row and column only: a cell already held with another reach counts as listed.
bool listed(const BlastCells& cells, int row, int column) {
    return std::any_of(cells.begin(), cells.end(),
                       [&](const BlastReach& c) { return c.row == row && c.column == column; });
}

// Rows first..last of the columns from fromColumn to toColumn (none when step walks away from it),
// each with its reach.
template <typename Reach>
void sweepRows(BlastCells& cells, int first, int last, int fromColumn, int toColumn, int step, bool rowParity,
               Reach reach) {
    // Columns outside, rows inside, so a list runs column by column in the direction of step. The
    // sign of step picks the end test, and step must not be 0, as c would then stay where it is.
    for (int c = fromColumn; step > 0 ? c <= toColumn : c >= toColumn; c += step)
        for (int r = first; r <= last; ++r) addIfCell(cells, r, c, rowParity, reach(r, c));
}

}  // namespace

bool isBoardCell(int row, int column, bool rowParity) {
    // The last column passes only in a row whose sign is 1; a lower column needs no look at the
    // parity.
    return isInsideGrid(row, column) && (column < kGridColumns - 1 || rowSignFor(row, rowParity) == 1);
}

float squareDistance(int r1, int c1, int r2, int c2) {
    // The shift between neighbouring rows is left out: 3 rows and 4 columns apart gives 5.
    const float dr = static_cast<float>(r1 - r2);
    const float dc = static_cast<float>(c1 - c2);
    return std::sqrt(dr * dr + dc * dc);
}

int edgeReach(int column) { return column < 5 ? 11 - column : column; }

BlastCells bombCells(int row, int column, bool rowParity) {
    BlastCells cells;
    for (const GridCell& n : neighbourCells(row, column, rowSignFor(row, rowParity)))
        addIfCell(cells, n.row, n.column, rowParity, 1);
    // The count is taken before ring two is appended to the same list, so the loop spreads from
    // ring one alone and not from the cells it adds.
    const std::size_t ringOne = cells.size();
    for (std::size_t i = 0; i < ringOne; ++i) {
        const BlastReach inner = cells[i];
        for (const GridCell& n : neighbourCells(inner.row, inner.column, rowSignFor(inner.row, rowParity))) {
            // The centre borders each cell of ring one but is not in the list, so listed() would
            // let it in.
            if (n.row == row && n.column == column) continue;
            // Neighbouring cells of ring one share outer neighbours; the test keeps each of them
            // once. A ring one cell off the board was not stored, so nothing spreads through it.
            if (!isBoardCell(n.row, n.column, rowParity) || listed(cells, n.row, n.column)) continue;
            cells.push_back({n.row, n.column, 2});
        }
    }
    return cells;
}

BlastCells rowBlastCells(int row, int column, bool rowParity) {
    BlastCells cells;
    auto reach = [column](int, int c) { return static_cast<float>(std::abs(c - column)); };
    sweepRows(cells, row, row, column, kGridColumns - 1, 1, rowParity, reach);
    // Starts one column left of the landing so that its cell is not listed twice. For column 0 the
    // sweep would run from -1 down to 0, which gives no cell.
    sweepRows(cells, row, row, column - 1, 0, -1, rowParity, reach);
    return cells;
}

BlastCells columnBlastCells(int row, int column, bool rowParity) {
    BlastCells cells;
    // Row 4 gives rows 4 to 0 with reaches 0 to 4; from row 6 on there are seven steps, the
    // landing row among them.
    for (int r = row; r >= std::max(0, row - 6); --r)
        addIfCell(cells, r, column, rowParity, static_cast<float>(row - r));
    return cells;
}

BlastCells smallBlastCells(int row, int column, bool rowParity) {
    BlastCells cells;
    for (const GridCell& n : neighbourCells(row, column, rowSignFor(row, rowParity)))
        addIfCell(cells, n.row, n.column, rowParity, 1);
    return cells;
}

BlastCells lineToolCells(int row, int column, bool rowParity) {
    BlastCells cells;
    auto reach = [column](int, int c) { return static_cast<float>(std::abs(c - column)); };
    sweepRows(cells, row, row, column, std::max(0, column - 3), -1, rowParity, reach);
    // For column 11 the range is 12 to 11 and adds nothing; for column 1 the list is 1, 0, then 2,
    // 3, 4.
    sweepRows(cells, row, row, column + 1, std::min(kGridColumns - 1, column + 3), 1, rowParity, reach);
    return cells;
}

BlastCells tripleColumnCells(int row, int column, bool rowParity) {
    BlastCells cells;
    // column - 1 may be -1 and column + 1 may be 12; addIfCell() drops those.
    for (int c = column - 1; c <= column + 1; ++c)
        for (int r = row; r >= std::max(0, row - 6); --r)
            addIfCell(cells, r, c, rowParity, squareDistance(r, c, row, column));
    return cells;
}

BlastCells tripleRowCells(int row, int column, bool rowParity) {
    BlastCells cells;
    auto reach = [row, column](int r, int c) { return squareDistance(r, c, row, column); };
    sweepRows(cells, row - 1, row + 1, column, 0, -1, rowParity, reach);
    sweepRows(cells, row - 1, row + 1, column + 1, kGridColumns - 1, 1, rowParity, reach);
    return cells;
}

BlastCells yellowLookCells(int row, int column, bool rowParity) {
    BlastCells cells;
    sweepRows(cells, row - 3, row + 3, 0, kGridColumns - 1, 1, rowParity,
              [row, column](int r, int c) { return squareDistance(r, c, row, column); });
    return cells;
}

BlastCells greenLookCells(int row, bool rowParity) {
    BlastCells cells;
    sweepRows(cells, row, row, 0, kGridColumns - 1, 1, rowParity, [](int, int) { return 0.0f; });
    return cells;
}

BlastCells blueBandCells(int row, bool rowParity) {
    BlastCells cells;
    // Measured from the last column of the landing row even if that row is a short one without a
    // cell there.
    sweepRows(cells, row - 3, row + 3, kGridColumns - 1, 0, -1, rowParity,
              [row](int r, int c) { return squareDistance(r, c, row, kGridColumns - 1); });
    return cells;
}

BlastCells redBandCells(int row, bool rowParity) {
    BlastCells cells;
    // The seven cells of a column share one reach, so the band has a straight front.
    sweepRows(cells, row - 3, row + 3, 0, kGridColumns - 1, 1, rowParity,
              [](int, int c) { return static_cast<float>(c); });
    return cells;
}

BlastCells wideRowBandCells(int row, int column, bool rowParity) {
    BlastCells cells;
    auto addColumn = [&](int c) {
        // For landing column 5, columns 4 to 6 take rows row - 2 to row + 2 and the others row - 1
        // to row + 1.
        const int half = std::abs(c - column) <= 1 ? 2 : 1;
        for (int r = row - half; r <= row + half; ++r)
            addIfCell(cells, r, c, rowParity, squareDistance(r, c, row, column));
    };
    for (int c = column + 1; c < kGridColumns; ++c) addColumn(c);
    for (int c = column; c >= 0; --c) addColumn(c);
    return cells;
}

BlastCells tenRowBandCells(int row, int column, bool rowParity) {
    BlastCells cells;
    auto reach = [column](int, int c) { return static_cast<float>(std::abs(c - column)); };
    // Ten rows of twelve columns are at most 120 cells, exactly kCapacity. A wider band would lose
    // its last cells, since push_back() ignores what does not fit.
    sweepRows(cells, row - 5, row + 4, column + 1, kGridColumns - 1, 1, rowParity, reach);
    sweepRows(cells, row - 5, row + 4, column, 0, -1, rowParity, reach);
    return cells;
}

}  // namespace qb
