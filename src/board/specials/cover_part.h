#pragma once

#include <array>
#include <cstdint>

#include "board/board_part.h"

namespace qb {

class Bubble;

// Covered bubbles: a cover of wobbling pieces over a bubble that breaks in one hit. The part owns the
// marks of the covers to break and those already broken (the per-turn toggle skips those cells).
class CoverPart final : public BoardPart {
  public:
    static constexpr int kCoverTag = 100;
    static constexpr int kCoverZ = 100;

    // The level has covered bubbles; set when their covers are built.
    bool hasCovers = false;
    // The covers opened or closed this turn; cleared when the next shot resolves.
    bool toggled = false;

    // Builds the cover of a covered bubble: 19 pieces for the large cover, 7 for the small one.
    // Kinds 74 and 78 start open (the cover hidden), 73 and 77 closed.
    void buildCover(Bubble* bubble, bool large, bool open);
    void mark(int row, int column);
    bool isMarked(int row, int column) const { return inside(row, column) && marks_[row][column] != 0; }
    bool wasHit(int row, int column) const { return inside(row, column) && hit_[row][column] != 0; }
    // Breaks every marked cover that was not broken yet: the bubble goes and scores; returns how many.
    int breakMarked();
    // Every cover that was not broken this turn opens when shown and closes when hidden; returns the
    // least wait after it.
    float toggleCovers();

    void onShot() override;
    float onTurnEnd(float /*settled*/) override { return toggleCovers(); }

  private:
    static bool inside(int row, int column) {
        return row >= 0 && row < kGridRows && column >= 0 && column < kGridColumns;
    }
    using Plane = std::array<std::array<std::uint8_t, kGridColumns>, kGridRows>;
    Plane marks_{};
    Plane hit_{};
    bool anyHit_ = false;  // some cell of hit_ is set
};

}  // namespace qb
