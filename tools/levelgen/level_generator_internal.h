// The level generator's board model and the Generator class, shared by its source files.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "formats/level_record.h"
#include "levelgen/level_generator.h"
#include "levelgen/level_knobs.h"
#include "levelgen/random_source.h"

namespace levelgen::internal {

inline constexpr int kColumns = qb::kLevelColumns;
// The overlay of a trapped mascot (a rescue target).
inline constexpr int kRescueTargetOverlay = 52;

// Level indices (0-based) whose cannon kinds fire only every other turn; these levels get cannons of
// exactly those kinds so the rule has something to act on.
const std::map<int, std::vector<int>>& alternatingCannonLevels();

// The level whose shooter deals one fixed colour: its script names that colour.
inline constexpr int kFixedColourLevelIndex = 3;
inline constexpr int kFixedColour = 2;

inline bool isPlainColour(int code) {
    return std::find(kColourOrder.begin(), kColourOrder.end(), code) != kColourOrder.end();
}

template <typename Band, std::size_t N>
const Band& bandFor(const std::array<Band, N>& bands, int levelId) {
    const Band* found = &bands[0];
    for (const Band& b : bands) {
        if (levelId >= b.fromLevel) found = &b;
    }
    return *found;
}

// Linear interpolation along a curve of points sorted by level.
template <typename Point, std::size_t N, typename Get>
double along(const std::array<Point, N>& curve, int levelId, Get get) {
    if (levelId <= curve.front().level) return get(curve.front());
    for (std::size_t i = 1; i < N; ++i) {
        if (levelId <= curve[i].level) {
            const double t =
                static_cast<double>(levelId - curve[i - 1].level) / (curve[i].level - curve[i - 1].level);
            return get(curve[i - 1]) + t * (get(curve[i]) - get(curve[i - 1]));
        }
    }
    return get(curve.back());
}

struct Cell {
    int kind = 0;
    int sel = 0;
    int ov = 0;
    bool reserved = false;  // part of a structure (gear and its ring, chain): left alone afterwards
};

struct CellRef {
    int row;
    int col;
};

// The grid as the board sees it: rows shifted by half a cell in turn (the parity decides which), the
// last column of a shifted row unused, six neighbours per cell.
class Grid {
  public:
    Grid(int rows, bool parity)
        : rows_(rows), parity_(parity), cells_(static_cast<std::size_t>(rows) * kColumns) {}

    int rows() const { return rows_; }
    bool parity() const { return parity_; }
    // Without the parity flag the even rows are shifted; with it the odd rows.
    bool shifted(int r) const { return parity_ ? (r & 1) != 0 : (r & 1) == 0; }
    bool valid(int r, int c) const {
        return r >= 0 && r < rows_ && c >= 0 && c < kColumns && !(shifted(r) && c == kColumns - 1);
    }
    int mirror(int r, int c) const { return shifted(r) ? kColumns - 2 - c : kColumns - 1 - c; }
    // Distance of a cell's centre from the middle of the board, 0 (middle) to 1 (edge).
    double edgeDistance(int r, int c) const {
        const double x = 60.0 * c + 30.0 + (shifted(r) ? 30.0 : 0.0);
        return std::abs(x - 360.0) / 330.0;
    }
    Cell& at(int r, int c) {
        return cells_[static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(c)];
    }
    const Cell& at(int r, int c) const {
        return cells_[static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(c)];
    }
    bool filled(int r, int c) const { return valid(r, c) && at(r, c).kind != 0; }

    std::vector<CellRef> neighbours(int r, int c) const {
        std::vector<CellRef> out;
        const int lo = shifted(r) ? c : c - 1;  // columns of the rows above and below
        const CellRef all[6] = {{r - 1, lo}, {r - 1, lo + 1}, {r, c - 1},
                                {r, c + 1},  {r + 1, lo},     {r + 1, lo + 1}};
        for (const CellRef& n : all) {
            if (valid(n.row, n.col)) out.push_back(n);
        }
        return out;
    }
    // The lower-right and lower-left neighbours, for diagonal chains.
    CellRef lowerRight(int r, int c) const { return {r + 1, shifted(r) ? c + 1 : c}; }

  private:
    int rows_;
    bool parity_;
    std::vector<Cell> cells_;
};

// A cell and its mirror image (the same cell on the middle line). Everything is placed per pair, which
// keeps layouts symmetric.
struct Pair {
    int row;
    int col;     // the left cell (or the middle one)
    int mirror;  // the right cell; == col on the middle line
};

enum class Shape { Block, Funnel, Hanging, Diamond, Pillars, Waves, Ring, Holes, Arch, Bands, Chevrons };

// Builds one level, stage by stage; each stage is defined in the level_generator_*.cpp named after it.
class Generator {
  public:
    explicit Generator(int levelIndex)
        : index_(levelIndex),
          id_(levelIndex + 1),
          rng_(RandomSource::mix(kSeed ^ (static_cast<std::uint64_t>(levelIndex) * 0x9E3779B97F4A7C15ull))),
          grid_(1, false) {}

    GeneratedLevel run();

  private:
    void planColours();
    void planRows();
    void buildShape();
    bool inShape(Shape shape, int r, int c) const;
    void pruneUnconnected();
    void buildPairs();
    void colourClusters();
    void designFixedColourLevel();
    void useRuntimeGroups();
    std::vector<Feature> chooseFeatures();
    void placeFeature(Feature f);
    void ensureColoursPresent();
    void placeTargets();
    void fillSettings(GeneratedLevel& out);
    void writeRecord(GeneratedLevel& out) const;

    // Pair helpers.
    bool isPlainPair(const Pair& p) const;
    std::vector<int> plainPairs(int minRow, int maxRow) const;
    void setPair(const Pair& p, int kind, int sel, int ov);
    void setPairKindMirrored(const Pair& p, int leftKind, int rightKind);
    int units(int lo, int hi);
    std::vector<int> growCluster(int start, int size, const std::vector<int>& allowed);

    // Structures.
    void placeSimple(const std::vector<int>& kinds, int minRow, int lo, int hi);
    void placeCluster(int kind, int lo, int hi, int clusterMin, int clusterMax);
    void placeOverlay(const std::vector<int>& overlays, int lo, int hi, bool basicColoursOnly = false);
    void placeStraightChains();
    void placeDiagonalChains();
    void placeGears();
    void placeCannons();
    void placeLeaves();

    int index_;
    int id_;
    RandomSource rng_;
    Grid grid_;
    std::vector<int> colours_;
    int rows_ = 0;
    bool tall_ = false;
    int targets_ = 0;

    std::vector<Feature> features_;  // the specials chosen for the level

    std::vector<Pair> pairs_;
    std::vector<int> pairOf_;  // per cell (row * 12 + col): pair index or -1
    std::vector<std::vector<int>> pairNeighbours_;
    std::vector<int> clusterOf_;  // per pair
};

}  // namespace levelgen::internal
