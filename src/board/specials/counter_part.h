#pragma once

#include <array>

#include "board/board_part.h"

namespace qb {

class Bubble;

// Counter bubbles show a number that counts down by one each turn while they are near the bottom of
// the board; at 0 the counter pops.
class CounterPart final : public BoardPart {
  public:
    static constexpr int kKinds = 6;
    static constexpr int kGreyTag = 131;
    static constexpr int kMarkerTag = 132;

    bool hasCounters = false;
    // The counters have counted this turn; cleared when a shot resolves.
    bool stepped = false;
    bool reachedZero = false;
    // Per counter kind: a counter of the kind was active at the last relabelling.
    std::array<bool, kKinds> kindLive{};

    void setValue(int row, int column, int value);
    int value(int row, int column) const { return inside(row, column) ? values_[row][column] : 0; }
    // Whether a counter in this row counts, with the lowest row noted when the shot was fired.
    static bool inZone(int row, int lowestRowAtShot) { return row > lowestRowAtShot - 8; }
    // The turn's count: each active counter of a live kind counts one down, red at 3 or less, and
    // pops at 0; then the kinds are relabelled. Returns whether one reached 0.
    bool step(int lowestRowAtShot);
    // The count is the first step of the turn's end. A counter that popped holds the touch for 2 s
    // and has the hanging check run again after 1 s.
    float onTurnEnd(float settled) override;

  private:
    static bool inside(int row, int column) {
        return row >= 0 && row < kGridRows && column >= 0 && column < kGridColumns;
    }
    void relabel(int lowestRowAtShot);
    std::array<std::array<int, kGridColumns>, kGridRows> values_{};
};

}  // namespace qb
