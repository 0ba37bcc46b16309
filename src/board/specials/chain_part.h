#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/board_part.h"
#include "board/bubble_type.h"
#include "board/grid_geometry.h"

namespace qb {

// Chains and locks: a straight line of chained bubbles between locks. Popping a chained bubble walks
// its chain, breaks it and, at the end of the turn, leaves the bubbles of the chain as plain bubbles.
class ChainPart final : public BoardPart {
  public:
    // The break runs 0.15 s per cell of distance from the popped bubble, then 0.85 s.
    static constexpr float kBreakStep = 0.15f;
    static constexpr float kBreakTail = 0.85f;

    bool hasChains = false;

    void onBuilt() override;
    float onTurnEnd(float settled) override;

    // Whether a walk started by this link takes a cell with this overlay.
    static bool linkAccepts(BubbleType link, BubbleType overlay);
    // The walk from a chained cell along its link: every bubble reached gets IsChain. Returns the
    // cells marked, in the order of the walk.
    std::vector<GridCell> findChained(int row, int column, bool rowFlag, BubbleType link);
    // How long the break of the chain through a cell runs, without marking it.
    float breakLength(int row, int column, BubbleType link);
    // A walked cell whose chain broke: its overlay goes at the end of the turn.
    void markBroken(int row, int column);
    bool isBroken(int row, int column) const { return inside(row, column) && broken_[row][column] != 0; }
    // The end of the turn: the marked bubbles lose their overlays.
    void clearBroken();

  private:
    static bool inside(int row, int column) {
        return row >= 0 && row < kGridRows && column >= 0 && column < kGridColumns;
    }
    void walk(int row, int column, BubbleType link, std::vector<GridCell>& marked);
    std::array<std::array<std::uint8_t, kGridColumns>, kGridRows> broken_{};
};

}  // namespace qb
