// Grid geometry, grid queries and kind predicates of the board.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "core/common_helpers.h"
#include "formats/level_table.h"

namespace qb {

namespace {

bool isGearCode(int code) { return isGearKind(code); }

constexpr int kColourOrder[6] = {1, 2, 3, 4, 70, 71};

template <typename T>
T cellOf(const BubbleBoardLayer::Plane<T>& plane, int row, int column) {
    return isInsideGrid(row, column) ? plane[row][column] : T{};
}

}  // namespace

GridGeometry BubbleBoardLayer::geometry() const {
    return GridGeometry{totalHeight_, isTallScreen(), rowParityFlag_};
}

int BubbleBoardLayer::rowCount() const { return std::min(rowsInUse_ + 1, kRows); }

int BubbleBoardLayer::lastLevelRowWithBubble(int levelIndex) const {
    for (int row = kRows - 1; row >= 0; --row) {
        for (int column = 0; column < kColumns; ++column) {
            if (LevelTable::cell(levelIndex, kLevelKindPlane, row, column) != 0) return row;
        }
    }
    return -1;
}

void BubbleBoardLayer::initRowCountFromLevel(int levelIndex) {
    const int last = lastLevelRowWithBubble(levelIndex);
    bool gear = false;
    for (int column = 0; last >= 0 && column < kColumns; ++column) {
        gear = gear || isGearCode(LevelTable::cell(levelIndex, kLevelKindPlane, last, column));
    }
    rowsInUse_ = rowsInUseFor(last, gear, isTallScreen());
    totalHeight_ = static_cast<float>(rowsInUse_) * kRowHeight;
}

void BubbleBoardLayer::recountRows() {
    int last = -1;
    bool gear = false;
    for (int row = kRows - 1; row >= 0 && last < 0; --row) {
        for (int column = 0; column < kColumns; ++column) {
            const Bubble* bubble = grid_[row][column];
            if (!bubble) continue;
            last = row;
            gear = gear || isGearKind(bubble->getType());
        }
    }
    rowsInUse_ = rowsInUseFor(last, gear, isTallScreen());
}

void BubbleBoardLayer::boardHeight() { totalHeight_ = static_cast<float>(rowsInUse_) * kRowHeight; }

// --- grid queries ---------------------------------------------------------------------------------

Bubble* BubbleBoardLayer::bubbleAt(int row, int column) const { return cellOf(grid_, row, column); }

Bubble* BubbleBoardLayer::rescueHolderAt(int row, int column) const {
    return cellOf(rescueHolderGrid_, row, column);
}

eng::SkeletonAnimation* BubbleBoardLayer::rescueSkeletonAt(int row, int column) const {
    return cellOf(rescueSkeletonGrid_, row, column);
}

eng::Sprite* BubbleBoardLayer::rescueMarkerAt(int row, int column) const {
    return cellOf(rescueMarkerGrid_, row, column);
}

int BubbleBoardLayer::getCounterValue(int row, int column) const { return cellOf(counterGrid_, row, column); }

int BubbleBoardLayer::bubbleCount() const {
    int count = 0;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) count += grid_[row][column] != nullptr;
    }
    return count;
}

int BubbleBoardLayer::lowestRow() const {
    for (int row = rowCount() - 1; row >= 0; --row) {
        for (int column = 0; column < kColumns; ++column) {
            if (grid_[row][column]) return row;
        }
    }
    return -1;
}

Bubble* BubbleBoardLayer::lowestBubbleOfKind(BubbleType kind) const {
    for (int row = rowCount() - 1; row >= 0; --row) {
        for (int column = kColumns - 1; column >= 0; --column) {
            Bubble* bubble = grid_[row][column];
            if (bubble && bubble->getType() == kind) return bubble;
        }
    }
    return nullptr;
}

void BubbleBoardLayer::markCell(int row, int column, bool /*flag*/) {
    if (isInsideGrid(row, column)) markGrid_[row][column] = 1;
}

bool BubbleBoardLayer::isCellMarked(int row, int column) const { return cellOf(markGrid_, row, column) != 0; }

bool BubbleBoardLayer::hasOccupiedNeighbour(int row, int column) const {
    if (!isInsideGrid(row, column)) return false;
    for (const GridCell& n : neighbourCells(row, column, rowSignFlag(row))) {
        if (bubbleAt(n.row, n.column)) return true;
    }
    return false;
}

int BubbleBoardLayer::randomColourSlot() const {
    // A level whose colours all come from selectors or group codes lists none; index 0 then.
    return boardTypeCount_ > 0 ? static_cast<int>(lrand48() % boardTypeCount_) : 0;
}

void BubbleBoardLayer::scanBoardColours() {
    colourList_.fill(0);
    colourPresent_.fill(false);
    int count = 0;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const Bubble* bubble = grid_[row][column];
            if (!bubble || !isPlainColour(bubble->getType())) continue;
            const int slot = static_cast<int>(
                std::find(std::begin(kColourOrder), std::end(kColourOrder), bubble->getType()) -
                std::begin(kColourOrder));
            if (colourPresent_[slot]) continue;
            colourPresent_[slot] = true;
            colourList_[count++] = bubble->getType();
        }
    }
    // A board without plain colours still deals one.
    if (count == 0) colourList_[count++] = kKindRed;
    boardTypeCount_ = count;
    colourListCurrent_ = true;
}

bool BubbleBoardLayer::isCellTaken(int row, int column) const {
    return std::find(takenCells_.begin(), takenCells_.end(), GridCell{row, column}) != takenCells_.end();
}

GridCell BubbleBoardLayer::pickStartCell(int row, int column) {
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
            if (rowSignFlag(r) == 0 && c == kColumns - 1) continue;
            if (!grid_[r][c]) candidates.push_back({r, c});
        }
    }

    GridCell best;
    double bestDistance = 999999;
    for (const GridCell& cell : candidates) {
        const double d = std::hypot(cell.row - row, cell.column - column);
        if (d < bestDistance && !isCellTaken(cell.row, cell.column) &&
            hasOccupiedNeighbour(cell.row, cell.column)) {
            best = cell;
            takenCells_.push_back(cell);
            bestDistance = d;
        }
    }
    return best;
}

// --- kind predicates ------------------------------------------------------------------------------

bool BubbleBoardLayer::isSpecialBubbleAt(int row, int column) const {
    const Bubble* bubble = bubbleAt(row, column);
    if (!bubble) return false;
    switch (bubble->getType()) {
        case 6:
        case 7:
        case 8:
        case 9:
        case 12:
        case 14:
        case 64:
        case 65:
        case 73:
        case 74:
        case 77:
        case 78:
        case 85:
        case 116:
            return true;
        default:
            return false;
    }
}

bool BubbleBoardLayer::isLockOverlay(BubbleType kind) {
    return (kind >= 17 && kind <= 19) || (kind >= 36 && kind <= 41);
}

bool BubbleBoardLayer::isClosedCage(BubbleType kind) { return kind == kOverlayCageClosed; }

bool BubbleBoardLayer::isChainOverlay(BubbleType kind) {
    return (kind >= 20 && kind <= 22) || (kind >= 45 && kind <= 50);
}

bool BubbleBoardLayer::isUnmatchableBubble(const Bubble* bubble) {
    return bubble && bubble->getType() >= 79 && bubble->getType() <= 84;
}

// The predicates below answer false for an empty cell rather than reading through it.
bool BubbleBoardLayer::isCounterBubble(const Bubble* bubble) {
    return bubble && bubble->getType() >= 125 && bubble->getType() <= 130;
}

bool BubbleBoardLayer::isCoveredBubble(const Bubble* bubble) {
    if (!bubble) return false;
    const BubbleType k = bubble->getType();
    return k == 73 || k == 74 || k == 77 || k == 78;
}

bool BubbleBoardLayer::isVariantColourBubble(const Bubble* bubble) {
    return bubble && isVariantColourKind(bubble->getType());
}

bool BubbleBoardLayer::isGhostOverlay(const Bubble* bubble) {
    return bubble && bubble->getOverlayType() == kOverlayToggleGhost;
}

bool BubbleBoardLayer::isSolidOverlay(const Bubble* bubble) {
    return bubble && bubble->getOverlayType() != kOverlayToggleGhost;
}

}  // namespace qb
