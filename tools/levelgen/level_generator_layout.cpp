// Board layout: how many rows, the shape the bubbles fill, and the mirror pairs placed on it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <vector>

#include "levelgen/level_generator_internal.h"

namespace levelgen::internal {

// Fixes the board's size and outline, then groups its bubbles into left-right pairs for the
// placing code to work on. planRows sets rows_, and every later step sizes its loops or tables by
// it, so it has to run first. buildShape then fills grid_ and prunes it, and buildPairs indexes
// the result, so a change to which cells are filled makes pairs_, pairOf_ and pairNeighbours_
// stale. The pair helpers write both cells of a pair at once, which keeps the two halves of the
// board matching.
void Generator::planRows() {
    const RowBand& band = bandFor(kRowBands, id_);
    tall_ = band.tallChance > 0 && rng_.chance(band.tallChance);
    rows_ = tall_ ? rng_.range(band.tallMin, band.tallMax) : rng_.range(band.minRows, band.maxRows);
    // Replaces the row count drawn above; the draw still happens for these levels, so rng_ has
    // already been used for it.
    if (id_ <= kGentleLevels) rows_ = 4 + (id_ - 1) / 4;  // 4, 4, 4, 4, 5, 5, 5, 5, 6, 6
}

// ---- shape --------------------------------------------------------------------------------------------

namespace {

// A triangle wave in [-1, 1] with period 1; no libm so the table is the same everywhere.
double triangle(double t) {
    // Subtracting the floor brings t into [0, 1), negative values included. The wave then reads -1
    // at f = 0, 0 at 0.25, 1 at 0.5 and 0 again at 0.75.
    const double f = t - std::floor(t);
    return f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
}

}  // namespace

bool Generator::inShape(Shape shape, int r, int c) const {
    const double dx = grid_.edgeDistance(r, c);
    // Row position as a fraction, 0 at the ceiling and 1 at the last row, so a shape stretches
    // with the board. A single row would divide by zero, hence the 0.
    const double y = rows_ > 1 ? static_cast<double>(r) / (rows_ - 1) : 0.0;
    switch (shape) {
        case Shape::Block:
            return true;
        case Shape::Funnel:
            // The limit on dx shrinks evenly from 1.05 at the ceiling to 0.3 at the last row.
            return dx <= 1.05 - 0.75 * y;
        case Shape::Hanging:
            return dx <= 0.3 + 0.8 * y;
        case Shape::Diamond:
            // Widest at y = 0.4, where the limit is 1.05; it falls to 0.49 at the ceiling and 0.21
            // at the last row.
            return dx <= 1.05 - 1.4 * std::abs(y - 0.4);
        case Shape::Pillars:
            // The top fifth, at least one row, is solid and joins the pillars. Below it dx is cut
            // into quarters and every other one stays: 0.1 is kept, 0.3 is not.
            return r < std::max(1, rows_ / 5) || static_cast<int>(dx * 4.0) % 2 == 0;
        case Shape::Waves:
            // One wave per six rows, so 12 rows give two. The 0.25 shift starts the wave at its
            // midpoint, a limit of 0.62, and the limit then swings between 0.22 and 1.02.
            return dx <= 0.62 + 0.4 * triangle(y * std::max(1, rows_ / 6) + 0.25);
        case Shape::Ring: {
            const double ex = dx / 0.95, ey = (y - 0.55) / 0.6;
            const double ix = dx / 0.45, iy = (y - 0.55) / 0.28;
            // Keeps what lies inside the outer ellipse but outside the inner one. At dx = 0, y =
            // 0.55 the inner sum is 0, so the centre stays empty.
            return (ex * ex + ey * ey <= 1.0 && ix * ix + iy * iy >= 1.0) || (y < 0.2 && dx < 0.3);
        }
        case Shape::Holes: {
            const double hx = (dx - 0.5) / 0.22, hy = (y - 0.55) / 0.22;
            return hx * hx + hy * hy >= 1.0;
        }
        case Shape::Arch:
            return y < 0.4 || dx >= 0.45;
        case Shape::Bands:
            // Rows 2, 5, 8 and so on keep only two strips; without these, the bands below would
            // have nothing to hang from and be pruned.
            return r % 3 != 2 || dx < 0.25 || dx > 0.8;
        case Shape::Chevrons:
            // The dx term slants the gap: it falls on row 3 where dx is below 0.2, but on row 2
            // where dx is from 0.2 up to 0.4.
            return (r + static_cast<int>(dx * 5.0)) % 4 != 3;
    }
    return true;
}

void Generator::buildShape() {
    std::vector<Shape> shapes;
    if (id_ <= kGentleLevels) {
        shapes = {Shape::Block, Shape::Funnel, Shape::Diamond, Shape::Waves};
    } else {
        shapes = {Shape::Block, Shape::Funnel, Shape::Hanging, Shape::Diamond, Shape::Pillars, Shape::Waves,
                  Shape::Ring,  Shape::Holes,  Shape::Arch,    Shape::Bands,   Shape::Chevrons};
    }
    const Shape shape = id_ == 1 ? Shape::Block : rng_.pick(shapes);
    const bool parity = id_ > kGentleLevels && rng_.chance(kParityChance);

    // A shape that loses too much gives way to the full block. The grid is rebuilt on each pass,
    // so nothing of the first attempt remains, and the block stands whatever its count.
    for (Shape attempt : {shape, Shape::Block}) {
        grid_ = Grid(rows_, parity);
        int valid = 0, kept = 0;
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                if (!grid_.valid(r, c)) continue;
                ++valid;
                if (inShape(attempt, r, c)) {
                    grid_.at(r, c).kind = -1;  // filled, colour to come
                    ++kept;
                }
            }
        }
        pruneUnconnected();
        // Counted afresh because pruning may have removed cells that the shape accepted.
        kept = 0;
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < kColumns; ++c) kept += grid_.filled(r, c) ? 1 : 0;
        }
        if (kept >= kMinFill * valid) return;
    }
}

// Keeps only the cells that hang from the ceiling through their neighbours: nothing floats.
void Generator::pruneUnconnected() {
    std::vector<char> seen(static_cast<std::size_t>(rows_) * kColumns, 0);
    std::vector<CellRef> stack;
    for (int c = 0; c < kColumns; ++c) {
        if (grid_.filled(0, c)) {
            seen[static_cast<std::size_t>(c)] = 1;
            stack.push_back({0, c});
        }
    }
    while (!stack.empty()) {
        const CellRef cur = stack.back();
        stack.pop_back();
        for (const CellRef& n : grid_.neighbours(cur.row, cur.col)) {
            char& s = seen[static_cast<std::size_t>(n.row) * kColumns + static_cast<std::size_t>(n.col)];
            if (!s && grid_.filled(n.row, n.col)) {
                // Marked when pushed, not when popped, so a cell reached from several neighbours
                // enters the stack once.
                s = 1;
                stack.push_back(n);
            }
        }
    }
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (!seen[static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(c)])
                grid_.at(r, c) = Cell{};
        }
    }
}

void Generator::buildPairs() {
    pairs_.clear();
    pairOf_.assign(static_cast<std::size_t>(rows_) * kColumns, -1);
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (!grid_.filled(r, c)) continue;
            const int m = grid_.mirror(r, c);
            // The pair was already stored when the scan met its left cell. A cell on the middle
            // line has m == c and still gets through, giving a pair whose two columns are equal;
            // loops over both columns then visit that cell twice.
            if (m < c) continue;
            const int id = static_cast<int>(pairs_.size());
            pairs_.push_back({r, c, m});
            pairOf_[static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(c)] = id;
            pairOf_[static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(m)] = id;
        }
    }
    pairNeighbours_.assign(pairs_.size(), {});
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        // Both cells can border the same pair, so a set drops the repeats; it also leaves the
        // neighbour list in ascending order.
        std::set<int> near;
        for (int c : {pairs_[i].col, pairs_[i].mirror}) {
            for (const CellRef& n : grid_.neighbours(pairs_[i].row, c)) {
                const int p =
                    pairOf_[static_cast<std::size_t>(n.row) * kColumns + static_cast<std::size_t>(n.col)];
                if (p >= 0 && p != static_cast<int>(i)) near.insert(p);
            }
        }
        pairNeighbours_[i].assign(near.begin(), near.end());
    }
}

// ---- pairs --------------------------------------------------------------------------------------------

bool Generator::isPlainPair(const Pair& p) const {
    for (int c : {p.col, p.mirror}) {
        const Cell& cell = grid_.at(p.row, c);
        // This test is what protects earlier placements: one reserved, selected or overlaid cell
        // rules out the whole pair.
        if (cell.reserved || cell.sel != 0 || cell.ov != 0 || !isPlainColour(cell.kind)) return false;
    }
    return true;
}

// Returns indices into pairs_, not cells. Both row bounds are inclusive, and a minRow above maxRow
// simply gives an empty list.
std::vector<int> Generator::plainPairs(int minRow, int maxRow) const {
    std::vector<int> out;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].row >= minRow && pairs_[i].row <= maxRow && isPlainPair(pairs_[i]))
            out.push_back(static_cast<int>(i));
    }
    return out;
}

void Generator::setPair(const Pair& p, int kind, int sel, int ov) {
    for (int c : {p.col, p.mirror}) {
        Cell& cell = grid_.at(p.row, c);
        cell.kind = kind;
        cell.sel = sel;
        cell.ov = ov;
    }
}

// On the middle line both writes hit the same cell and rightKind wins, so callers should pass
// equal kinds there.
void Generator::setPairKindMirrored(const Pair& p, int leftKind, int rightKind) {
    grid_.at(p.row, p.col).kind = leftKind;
    grid_.at(p.row, p.mirror).kind = rightKind;
    for (int c : {p.col, p.mirror}) {
        grid_.at(p.row, c).sel = 0;
        grid_.at(p.row, c).ov = 0;
    }
}

// How many of a special: lo..hi, more on bigger boards.
int Generator::units(int lo, int hi) {
    // The scale stays 1 up to 89 pairs and becomes 2 at 90, so units(1, 2) on 100 pairs gives 2 or
    // 4.
    const int scale = std::max(1, static_cast<int>(pairs_.size()) / 45);
    return std::max(lo, rng_.range(lo, hi) * scale);
}

}  // namespace levelgen::internal
