// Structures that take several cells: chains, gears, cannons and leaves.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "levelgen/level_generator_internal.h"

namespace levelgen::internal {

// A chain along a row, its ends locked: one across the middle, or two that mirror each other and run
// one way only (towards the locks at their inner ends).
void Generator::placeStraightChains() {
    std::vector<int> rows;
    for (int r = 1; r < rows_; ++r) rows.push_back(r);
    rng_.shuffle(rows);
    int placed = 0;
    const int wanted = units(1, 2);
    for (int r : rows) {
        if (placed >= wanted) break;
        const int mid = grid_.shifted(r) ? 5 : 6;  // first column right of (or on) the middle line
        const bool oneWay = id_ > 150 && rng_.chance(0.4);
        const int len = oneWay ? rng_.range(3, 4) : rng_.range(2, 4);  // cells left of the middle line
        const int start = mid - len - (oneWay ? 1 : 0);
        if (start < 0) continue;
        const int end = oneWay ? mid - 2 : grid_.mirror(r, start);  // last cell of the (left) chain
        bool ok = true;
        for (int c = start; c <= (oneWay ? grid_.mirror(r, start) : end) && ok; ++c) {
            const int p = pairOf_[static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(c)];
            ok = p >= 0 && isPlainPair(pairs_[static_cast<std::size_t>(p)]);
        }
        if (!ok) continue;
        auto put = [&](int c, int code) {
            Cell& cell = grid_.at(r, c);
            cell.sel = cell.kind;  // the bubble keeps its designed colour
            cell.kind = code;
            cell.reserved = true;
        };
        if (oneWay) {
            // Left chain runs right (45) into its lock; the mirrored one runs left (48).
            for (int c = start; c <= end; ++c) {
                put(c, c == end ? 39 : 45);
                put(grid_.mirror(r, c), c == end ? 36 : 48);
            }
        } else {
            for (int c = start; c <= end; ++c) put(c, c == start ? 36 : c == end ? 39 : 20);
        }
        ++placed;
    }
}

// Chains along the diagonals, on the left half running down to the right and mirrored on the right half.
void Generator::placeDiagonalChains() {
    std::vector<int> starts = plainPairs(0, rows_ - 3);
    rng_.shuffle(starts);
    int placed = 0;
    const int wanted = units(1, 2);
    for (int s : starts) {
        if (placed >= wanted) break;
        const int len = rng_.range(3, 4);
        std::vector<CellRef> cells = {
            {pairs_[static_cast<std::size_t>(s)].row, pairs_[static_cast<std::size_t>(s)].col}};
        while (static_cast<int>(cells.size()) < len)
            cells.push_back(grid_.lowerRight(cells.back().row, cells.back().col));
        bool ok = true;
        for (const CellRef& cr : cells) {
            ok = ok && grid_.valid(cr.row, cr.col) && grid_.mirror(cr.row, cr.col) > cr.col;
            if (!ok) break;
            const int p =
                pairOf_[static_cast<std::size_t>(cr.row) * kColumns + static_cast<std::size_t>(cr.col)];
            ok = p >= 0 && isPlainPair(pairs_[static_cast<std::size_t>(p)]);
        }
        if (!ok) continue;
        const bool oneWay = rng_.chance(0.35);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const bool first = i == 0, last = i + 1 == cells.size();
            int left, right;  // left family runs down-right, its mirror down-left
            if (oneWay) {
                left = last ? 40 : 46;
                right = last ? 41 : 50;
            } else {
                left = first || last ? 18 : 21;
                right = first || last ? 19 : 22;
            }
            for (auto [c, code] : {std::pair{cells[i].col, left},
                                   std::pair{grid_.mirror(cells[i].row, cells[i].col), right}}) {
                Cell& cell = grid_.at(cells[i].row, c);
                cell.sel = id_ > 300 && rng_.chance(0.3) ? 51 : cell.kind;
                cell.kind = code;
                cell.reserved = true;
            }
        }
        ++placed;
    }
}

// Gears on cells whose six neighbours all hold plain bubbles (the ring), away from the edges and the
// last row; a mirrored pair turns in opposite directions.
void Generator::placeGears() {
    std::vector<int> options;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        const Pair& p = pairs_[i];
        if (p.row < 1 || p.row > rows_ - 3 || !isPlainPair(p)) continue;
        bool ok = true;
        for (int c : {p.col, p.mirror}) {
            const std::vector<CellRef> ring = grid_.neighbours(p.row, c);
            ok = ok && ring.size() == 6;
            for (const CellRef& n : ring) {
                const int q =
                    pairOf_[static_cast<std::size_t>(n.row) * kColumns + static_cast<std::size_t>(n.col)];
                ok = ok && q >= 0 && q != static_cast<int>(i) &&
                     isPlainPair(pairs_[static_cast<std::size_t>(q)]);
            }
        }
        // The two gears of a pair must not share ring cells.
        ok = ok && (p.col == p.mirror || p.mirror - p.col >= 3);
        // A gear stays up only while its ring touches bubbles beyond it.
        bool touchesOutside = false;
        const std::vector<CellRef> ring = grid_.neighbours(p.row, p.col);
        for (const CellRef& n : ring) {
            for (const CellRef& m : grid_.neighbours(n.row, n.col)) {
                const bool inRing = (m.row == p.row && m.col == p.col) ||
                                    std::any_of(ring.begin(), ring.end(), [&](const CellRef& q) {
                                        return q.row == m.row && q.col == m.col;
                                    });
                touchesOutside = touchesOutside || (!inRing && grid_.filled(m.row, m.col));
            }
        }
        ok = ok && touchesOutside;
        if (ok) options.push_back(static_cast<int>(i));
    }
    rng_.shuffle(options);
    int placed = 0;
    const int wanted = units(1, 1);
    for (int i : options) {
        if (placed >= wanted) break;
        const Pair& p = pairs_[static_cast<std::size_t>(i)];
        bool free = true;
        for (int c : {p.col, p.mirror}) {
            free = free && !grid_.at(p.row, c).reserved;
            for (const CellRef& n : grid_.neighbours(p.row, c))
                free = free && !grid_.at(n.row, n.col).reserved;
        }
        if (!free) continue;
        const int kind = rng_.chance(0.5) ? 135 : 136;
        setPairKindMirrored(p, kind, p.col == p.mirror ? kind : 271 - kind);
        for (int c : {p.col, p.mirror}) {
            grid_.at(p.row, c).reserved = true;
            for (const CellRef& n : grid_.neighbours(p.row, c)) grid_.at(n.row, n.col).reserved = true;
        }
        ++placed;
    }
}

// Cannons sit near the bottom, where they fire.
void Generator::placeCannons() {
    std::vector<int> kinds;
    const auto forced = alternatingCannonLevels().find(index_);
    if (forced != alternatingCannonLevels().end()) {
        kinds = forced->second;
    } else {
        const int first = rng_.range(79, 84);
        kinds = {first};
        if (id_ > kSecondCannonFrom && rng_.chance(kSecondCannonChance))
            kinds.push_back(79 + (first - 79 + rng_.range(1, 5)) % 6);
    }
    std::vector<int> options = plainPairs(std::max(1, rows_ - 4), rows_ - 1);
    rng_.shuffle(options);
    for (std::size_t i = 0; i < kinds.size() && i < options.size(); ++i) {
        const Pair& p = pairs_[static_cast<std::size_t>(options[i])];
        setPair(p, kinds[i], 0, 0);
        for (int c : {p.col, p.mirror}) grid_.at(p.row, c).reserved = true;
    }
}

// Leaves near the bottom (where they grow), some already with a thick cover on a neighbour.
void Generator::placeLeaves() {
    std::vector<int> options = plainPairs(std::max(1, rows_ - 5), rows_ - 1);
    rng_.shuffle(options);
    const int n = units(1, 2);
    for (int i = 0; i < n && i < static_cast<int>(options.size()); ++i) {
        const Pair& p = pairs_[static_cast<std::size_t>(options[static_cast<std::size_t>(i)])];
        setPair(p, 116, 0, 0);
        if (!rng_.chance(0.5)) continue;
        for (int q : pairNeighbours_[static_cast<std::size_t>(options[static_cast<std::size_t>(i)])]) {
            if (isPlainPair(pairs_[static_cast<std::size_t>(q)])) {
                for (int c :
                     {pairs_[static_cast<std::size_t>(q)].col, pairs_[static_cast<std::size_t>(q)].mirror}) {
                    grid_.at(pairs_[static_cast<std::size_t>(q)].row, c).ov = 89;
                }
                break;
            }
        }
    }
}

}  // namespace levelgen::internal
