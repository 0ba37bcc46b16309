// Grid geometry, grid queries and kind predicates of the board.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/kind_table.h"
#include "core/common_helpers.h"
#include "formats/level_table.h"

namespace qb {

// Builds the geometry afresh from the current height and parity on each call, so cellToPosition
// and positionToCell follow a change to totalHeight_ at once, with no cached copy to refresh.
GridGeometry BoardLayerImpl::geometry() const {
    return GridGeometry{totalHeight_, isTallScreen(), rowParityFlag_};
}

// The extra row lets scans reach the free cells just under the lowest bubbles. The cap keeps the
// loops inside the planes: with kRows rows in use the result stays kRows.
int BoardLayerImpl::rowCount() const { return std::min(rowsInUse_ + 1, kRows); }

// Searches from the bottom up, so the first filled cell decides; a level with an empty kind plane
// gives -1.
int BoardLayerImpl::lastLevelRowWithBubble(int levelIndex) const {
    for (int row = kRows - 1; row >= 0; --row) {
        for (int column = 0; column < kColumns; ++column) {
            if (LevelTable::cell(levelIndex, kLevelKindPlane, row, column) != 0) return row;
        }
    }
    return -1;
}

void BoardLayerImpl::initRowCountFromLevel(int levelIndex) {
    const int last = lastLevelRowWithBubble(levelIndex);
    bool gear = false;
    // The test on last keeps an empty level from reading row -1 of the table. One gear anywhere in
    // the last row is enough to change what rowsInUseFor is told.
    for (int column = 0; last >= 0 && column < kColumns; ++column) {
        gear = gear || isGearKind(LevelTable::cell(levelIndex, kLevelKindPlane, last, column));
    }
    rowsInUse_ = rowsInUseFor(last, gear, isTallScreen());
    totalHeight_ = static_cast<float>(rowsInUse_) * kRowHeight;
}

void BoardLayerImpl::recountRows() { rowsInUse_ = rowsInUseNow(); }

int BoardLayerImpl::rowsInUseNow() const {
    int last = -1;
    bool gear = false;
    // The outer loop stops once a row with a bubble is found, but the inner loop has no break: the
    // whole row must be read, because a gear may sit to the right of the first bubble.
    for (int row = kRows - 1; row >= 0 && last < 0; --row) {
        for (int column = 0; column < kColumns; ++column) {
            const Bubble* bubble = grid_[row][column];
            if (!bubble) continue;
            last = row;
            gear = gear || isGearKind(bubble->getType());
        }
    }
    return rowsInUseFor(last, gear, isTallScreen());
}

// recountRows changes only the row count; this brings the height that geometry() passes on back in
// line with it, and so moves every position computed afterwards.
void BoardLayerImpl::boardHeight() { totalHeight_ = static_cast<float>(rowsInUse_) * kRowHeight; }

// --- grid queries ---------------------------------------------------------------------------------

Bubble* BoardLayerImpl::bubbleAt(int row, int column) const {
    // The bounds test must come before the grid read. Neighbour queries rely on it, since a cell
    // at the edge can have neighbours outside the grid.
    return isInsideGrid(row, column) ? grid_[row][column] : nullptr;
}

int BoardLayerImpl::getCounterValue(int row, int column) const { return counters_->value(row, column); }

int BoardLayerImpl::bubbleCount() const {
    int count = 0;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) count += grid_.taken(row, column);
    }
    return count;
}

// Looks only at the rows below rowCount(), so its answer depends on rowsInUse_ being current;
// rowsInUseNow scans the full grid instead.
int BoardLayerImpl::lowestRow() const {
    for (int row = rowCount() - 1; row >= 0; --row) {
        for (int column = 0; column < kColumns; ++column) {
            if (grid_.taken(row, column)) return row;
        }
    }
    return -1;
}

Bubble* BoardLayerImpl::lowestBubbleOfKind(BubbleType kind) const {
    for (int row = rowCount() - 1; row >= 0; --row) {
        for (int column = kColumns - 1; column >= 0; --column) {
            Bubble* bubble = grid_[row][column];
            if (bubble && bubble->getType() == kind) return bubble;
        }
    }
    return nullptr;
}

bool BoardLayerImpl::hasOccupiedNeighbour(int row, int column) const {
    if (!isInsideGrid(row, column)) return false;
    for (const GridCell& n : neighbourCells(row, column, rowSignFlag(row))) {
        if (bubbleAt(n.row, n.column)) return true;
    }
    return false;
}

int BoardLayerImpl::randomColourSlot() const {
    // A level whose colours all come from selectors or group codes lists none; index 0 then.
    return boardTypeCount_ > 0 ? static_cast<int>(lrand48() % boardTypeCount_) : 0;
}

// Rebuilds two views of the same colours: colourPresent_ is indexed by colour slot, while
// colourList_ is packed in first-seen order. Cells read as red, blue, red give a list of red, blue
// and a count of 2. Only the first boardTypeCount_ entries are meaningful, the range
// randomColourSlot draws from.
void BoardLayerImpl::scanBoardColours() {
    colourList_.fill(0);
    colourPresent_.fill(false);
    int count = 0;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const Bubble* bubble = grid_[row][column];
            if (!bubble) continue;
            const int slot = colourSlotOf(bubble->getType());
            // A negative slot marks a kind that is no plain colour and must not be used as an
            // index. Skipping slots already present gives each colour one entry, however many
            // bubbles carry it.
            if (slot < 0 || colourPresent_[slot]) continue;
            colourPresent_[slot] = true;
            colourList_[count++] = bubble->getType();
        }
    }
    // A board without plain colours still deals one.
    if (count == 0) colourList_[count++] = kKindRed;
    boardTypeCount_ = count;
    colourListCurrent_ = true;
}

// Searches linearly through the cells handed out so far; clearPickedCells empties that list.
bool BoardLayerImpl::isCellTaken(int row, int column) const {
    return std::find(takenCells_.begin(), takenCells_.end(), GridCell{row, column}) != takenCells_.end();
}

GridCell BoardLayerImpl::pickStartCell(int row, int column) {
    // The list of handed-out cells is full: no more targets this turn.
    if (takenCells_.size() >= static_cast<std::size_t>(CannonPart::kMaxTargets)) return {};
    // The window is clipped to the grid and hi is exclusive: row 3 gives rows 0 to 10. Columns
    // start at 0 and end before cw, so column 2 gives columns 0 to 9.
    const int lo = std::max(row - 8, 0);
    const int hi = std::min(row + 8, kRows);
    const int cw = std::min(column + 8, kColumns);
    if (hi <= lo || cw <= 0) return {};

    // Visit the window's rows from a random one on, wrapping at hi, and each row's columns from a
    // random one on; every empty cell met is a candidate, in that order.
    std::vector<GridCell> candidates;
    const int rows = hi - lo;
    const int offset = static_cast<int>(lrand48() % rows);
    for (int i = 0; i < rows; ++i) {
        const int r = (lo + offset + i) % hi;
        const int first = static_cast<int>(lrand48() % cw);
        for (int j = 0; j < cw; ++j) {
            const int c = (first + j) % cw;
            // A shifted row has one cell fewer, so its last column is no real place for a bubble.
            if (rowSignFlag(r) == 0 && c == kColumns - 1) continue;
            if (!grid_[r][c]) candidates.push_back({r, c});
        }
    }

    GridCell best;
    double bestDistance = 999999;
    for (const GridCell& cell : candidates) {
        // Distance is measured in rows and columns, not in board points.
        const double d = std::hypot(cell.row - row, cell.column - column);
        // The strict comparison keeps the earlier of two equally near cells, so the random
        // visiting order breaks ties. The neighbour search runs last, only for cells that pass the
        // cheaper distance test.
        if (d < bestDistance && !isCellTaken(cell.row, cell.column) &&
            hasOccupiedNeighbour(cell.row, cell.column)) {
            best = cell;
            takenCells_.push_back(cell);
            bestDistance = d;
            if (takenCells_.size() >= static_cast<std::size_t>(CannonPart::kMaxTargets)) break;
        }
    }
    return best;
}

// --- kind predicates ------------------------------------------------------------------------------

bool BoardLayerImpl::isSpecialBubbleAt(int row, int column) const {
    const Bubble* bubble = bubbleAt(row, column);
    return bubble && traitsOf(bubble->getType()).special;
}

}  // namespace qb
