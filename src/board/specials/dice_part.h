#pragma once

#include <array>

#include "board/board_part.h"
#include "board/grid_geometry.h"

namespace qb {

// Dice next to a landing are thrown: they take a new colour and, 0.8 s later, the groups are matched
// again from the landing cell and from every thrown dice.
class DicePart final : public BoardPart {
  public:
    static constexpr int kRematchCells = 7;
    static constexpr int kDiceTag = 133;

    bool thrown = false;
    // Drawn once a shot: a thrown dice takes the shot's colour (else a random other colour on the board).
    bool takesShotColour = false;
    // Entry 0 is the landing cell, then each thrown dice; free entries are (-1, -1).
    std::array<GridCell, kRematchCells> rematch{};

    // A landed shot starts resolving at this cell.
    void startShot(GridCell landing, bool takeShotColour);
    // Queues a thrown dice for the re-match; false when the queue is full.
    bool queue(int row, int column);
};

}  // namespace qb
