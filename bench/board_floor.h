// The board's grid rules on plain arrays, without nodes, actions or sounds: the floor the shot and
// flight benchmarks measure the board against. The same work as the board's: the touch test of a
// flying shot, the snap search, the group search and clear, the ripple's offsets and the hanging
// check over the whole board.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "board/grid_geometry.h"
#include "eng/base/geometry.h"

namespace benchsupport {

class PlainBoard {
  public:
    static constexpr int kRows = qb::kGridRows, kColumns = qb::kGridColumns;

    // The kinds, cell centres and row signs of a board as it stands.
    void copyFrom(const qb::BubbleBoardLayer& board) {
        for (int r = 0; r < kRows; ++r) {
            sign_[r] = static_cast<uint8_t>(board.rowSignFlag(r));
            for (int c = 0; c < kColumns; ++c) {
                const qb::Bubble* b = board.bubbleAt(r, c);
                kind_[r][c] = static_cast<uint8_t>(b ? b->getType() : 0);
                centre_[r][c] = board.cellToPosition(r, c);
            }
        }
        ceiling_ = centre_[0][0].y;
    }

    int kind(int row, int column) const { return kind_[row][column]; }
    void put(int row, int column, int kind) { kind_[row][column] = static_cast<uint8_t>(kind); }
    eng::Vec2 centre(int row, int column) const { return centre_[row][column]; }
    int sign(int row) const { return sign_[row]; }

    // Whether a shot at this point touches a bubble (or the ceiling), as the flight asks each step.
    bool touches(eng::Vec2 p, float reach) const {
        if (p.y >= ceiling_) return true;
        const int under = rowUnder(p);
        for (int r = std::max(0, under - 2); r <= std::min(kRows - 1, under + 2); ++r) {
            for (int c = 0; c < kColumns; ++c) {
                if (!kind_[r][c]) continue;
                const eng::Vec2 d = centre_[r][c] - p;
                if (d.x * d.x + d.y * d.y < reach * reach) return true;
            }
        }
        return false;
    }

    // The nearest free cell around a point, the window widening until one is found.
    qb::GridCell snap(eng::Vec2 p) const {
        const int r0 = std::clamp(rowUnder(p), 0, kRows - 1);
        const int c0 = std::clamp(static_cast<int>(std::floor(p.x / qb::kCellWidth)), 0, kColumns - 1);
        for (int grow = 0; grow < kRows; ++grow) {
            qb::GridCell best;
            float bestDistance = 0;
            for (int r = std::max(0, r0 - 1 - grow); r <= std::min(kRows - 1, r0 + 2 + grow); ++r) {
                for (int c = std::max(0, c0 - 1 - grow); c <= std::min(kColumns - 1, c0 + 2 + grow); ++c) {
                    if (kind_[r][c] || (sign_[r] == 0 && c == kColumns - 1 && r != 0)) continue;
                    const eng::Vec2 d = centre_[r][c] - p;
                    const float distance = d.x * d.x + d.y * d.y;
                    if (!best.isValid() || distance < bestDistance) {
                        best = {r, c};
                        bestDistance = distance;
                    }
                }
            }
            if (best.isValid()) return best;
        }
        return {};
    }

    // The group of one colour around a cell, cleared when it has three or more; its size.
    int popGroup(int row, int column) {
        const uint8_t colour = kind_[row][column];
        ++pass_;
        int size = 0, top = 0;
        stack_[top++] = {row, column};
        seen_[row][column] = pass_;
        while (top > 0) {
            const qb::GridCell cell = stack_[--top];
            group_[size++] = cell;
            for (const qb::GridCell& n : qb::neighbourCells(cell.row, cell.column, sign_[cell.row])) {
                if (!qb::isInsideGrid(n.row, n.column) || seen_[n.row][n.column] == pass_) continue;
                if (kind_[n.row][n.column] != colour) continue;
                seen_[n.row][n.column] = pass_;
                stack_[top++] = n;
            }
        }
        if (size >= 3) {
            for (int i = 0; i < size; ++i) kind_[group_[i].row][group_[i].column] = 0;
        }
        return size;
    }

    // The ripple's offsets around a landing; their sum, so that none is left uncomputed.
    eng::Vec2 rippleOffsets(int row, int column) const {
        eng::Vec2 sum;
        const eng::Vec2 origin = centre_[row][column];
        for (int r = std::max(0, row - 4); r <= std::min(kRows - 1, row + 4); ++r) {
            for (int c = std::max(0, column - 4); c <= std::min(kColumns - 1, column + 4); ++c) {
                if ((r == row && c == column) || !kind_[r][c]) continue;
                const eng::Vec2 v = centre_[r][c] - origin;
                const float d = std::sqrt(v.x * v.x + v.y * v.y);
                if (d <= 0 || d >= 244) continue;
                sum += v * (qb::BubbleBoardLayer::rippleOffset(d) / d);
            }
        }
        return sum;
    }

    // Everything no longer hanging from the top row cleared; how many. Held cells spread along the
    // rows and to the touching cells of the rows above and below, down and up again until nothing
    // changes, as the board's own check does.
    int dropLoose() {
        for (auto& row : held_) row.fill(0);
        for (int c = 0; c < kColumns; ++c) held_[0][c] = kind_[0][c] != 0;
        auto sweep = [this](int r, int from) {
            bool changed = false;
            const int shift = sign_[r] == 1 ? -1 : 0;
            auto heldAt = [this](int row, int c) { return c >= 0 && c < kColumns && held_[row][c]; };
            for (int c = 0; c < kColumns; ++c) {
                if (!kind_[r][c] || held_[r][c]) continue;
                const bool fromNext =
                    from >= 0 && from < kRows && (heldAt(from, c + shift) || heldAt(from, c + shift + 1));
                if (heldAt(r, c - 1) || fromNext) {
                    held_[r][c] = 1;
                    changed = true;
                }
            }
            for (int c = kColumns - 2; c >= 0; --c) {
                if (kind_[r][c] && !held_[r][c] && held_[r][c + 1]) {
                    held_[r][c] = 1;
                    changed = true;
                }
            }
            return changed;
        };
        for (bool changed = true; changed;) {
            for (int r = 0; r < kRows; ++r) sweep(r, r - 1);
            changed = false;
            for (int r = kRows - 1; r >= 0; --r) changed = sweep(r, r + 1) || changed;
        }
        int dropped = 0;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                if (kind_[r][c] && !held_[r][c]) {
                    kind_[r][c] = 0;
                    ++dropped;
                }
            }
        }
        return dropped;
    }

  private:
    int rowUnder(eng::Vec2 p) const {
        return static_cast<int>(std::lround((ceiling_ - p.y) / qb::kRowHeight));
    }

    std::array<std::array<uint8_t, kColumns>, kRows> kind_{};
    std::array<std::array<uint32_t, kColumns>, kRows> seen_{};
    std::array<std::array<uint8_t, kColumns>, kRows> held_{};
    std::array<std::array<eng::Vec2, kColumns>, kRows> centre_{};
    std::array<uint8_t, kRows> sign_{};
    std::array<qb::GridCell, kRows * kColumns> stack_{}, group_{};
    uint32_t pass_ = 0;
    float ceiling_ = 0;
};

}  // namespace benchsupport
