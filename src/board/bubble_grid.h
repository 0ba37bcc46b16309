#pragma once

#include <array>
#include <cstdint>

#include "board/grid_geometry.h"

namespace qb {

class Bubble;

// The board's cells: the bubble of each cell and, beside it, one byte per cell and one bit mask per
// row that say whether the cell holds one. The scans over the whole board (the hanging check, the
// snap search, counts) read those, 1.6 KB and 300 bytes for a full board, instead of a plane of
// pointers eight times that size and the sprites behind them. Every write goes through a cell's
// slot, which keeps them in step.
class BubbleGrid {
  public:
    static constexpr int kRows = kGridRows;
    static constexpr int kColumns = kGridColumns;

    // One cell for writing: reads as its bubble, assigning a bubble sets both planes.
    class Slot {
      public:
        Slot(Bubble*& bubble, std::uint8_t& taken, std::uint16_t& rowMask, int column)
            : bubble_(bubble),
              taken_(taken),
              rowMask_(rowMask),
              bit_(static_cast<std::uint16_t>(1u << column)) {}
        Slot(const Slot&) = default;
        operator Bubble*() const { return bubble_; }
        Bubble* operator->() const { return bubble_; }
        Slot& operator=(Bubble* bubble) {
            bubble_ = bubble;
            taken_ = bubble != nullptr;
            rowMask_ = static_cast<std::uint16_t>(bubble ? rowMask_ | bit_ : rowMask_ & ~bit_);
            return *this;
        }
        // Copies the other cell's bubble; a slot is never re-seated.
        Slot& operator=(const Slot& other) { return *this = static_cast<Bubble*>(other); }

      private:
        Bubble*& bubble_;
        std::uint8_t& taken_;
        std::uint16_t& rowMask_;
        std::uint16_t bit_;
    };

    class Row {
      public:
        Row(std::array<Bubble*, kColumns>& bubbles, std::array<std::uint8_t, kColumns>& taken,
            std::uint16_t& mask)
            : bubbles_(bubbles), taken_(taken), mask_(mask) {}
        Slot operator[](int column) const { return Slot(bubbles_[column], taken_[column], mask_, column); }

      private:
        std::array<Bubble*, kColumns>& bubbles_;
        std::array<std::uint8_t, kColumns>& taken_;
        std::uint16_t& mask_;
    };

    Row operator[](int row) { return Row(bubbles_[row], taken_[row], masks_[row]); }
    const std::array<Bubble*, kColumns>& operator[](int row) const { return bubbles_[row]; }

    // Whether a cell of the grid holds a bubble; the cell must lie inside the grid.
    bool taken(int row, int column) const { return taken_[row][column] != 0; }
    // The taken cells of a row as bits, column c at bit c.
    std::uint16_t rowMask(int row) const { return masks_[row]; }

    void clear() {
        for (auto& row : bubbles_) row.fill(nullptr);
        for (auto& row : taken_) row.fill(0);
        masks_.fill(0);
    }

  private:
    std::array<std::array<Bubble*, kColumns>, kRows> bubbles_{};
    std::array<std::array<std::uint8_t, kColumns>, kRows> taken_{};
    std::array<std::uint16_t, kRows> masks_{};
};

}  // namespace qb
