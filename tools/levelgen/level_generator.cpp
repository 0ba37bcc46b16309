#include "levelgen/level_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "eng/base/value.h"
#include "eng/io/plist.h"
#include "levelgen/random_source.h"

namespace levelgen {
namespace {

constexpr int kColumns = qb::kLevelColumns;

// Level indices (0-based) whose cannon kinds fire only every other turn; these levels get cannons of
// exactly those kinds so the rule has something to act on.
const std::map<int, std::vector<int>>& alternatingCannonLevels() {
    static const std::map<int, std::vector<int>> levels = {
        {360, {80, 83, 84}},
        {361, {83}},
        {363, {79, 81}},
        {555, {79, 81}},
        {1150, {79, 81}},
        {365, {79}},
        {403, {79}},
        {531, {79}},
        {366, {80, 82}},
        {383, {82}},
        {477, {82}},
        {387, {79, 80, 81}},
        {439, {79, 80, 81}},
        {393, {79, 80, 82}},
        {396, {81}},
        {940, {81}},
        {412, {80, 83}},
        {415, {80, 81}},
        {497, {80, 81}},
        {441, {79, 80, 81, 82, 83}},
        {627, {79, 80, 81, 82, 83}},
        {711, {79, 80, 81, 82, 83}},
        {517, {82, 83}},
        {527, {79, 83, 84}},
        {753, {79, 80, 81, 82}},
        {1098, {79, 80, 81, 82}},
        {838, {79, 80, 81, 82, 83, 84}},
        {915, {81, 82, 83, 84}},
        {985, {80}},
        {1013, {79, 80, 83}},
        {1138, {84}},
    };
    return levels;
}

// The level whose shooter deals one fixed colour: its script names that colour.
constexpr int kFixedColourLevelIndex = 3;
constexpr int kFixedColour = 2;

bool isPlainColour(int code) {
    return std::find(kColourOrder.begin(), kColourOrder.end(), code) != kColourOrder.end();
}

// Shooter code of a colour as the level header stores it (-1 for none).
int shooterCode(int colour) {
    switch (colour) {
        case 1:
            return 0;
        case 2:
            return 1;
        case 3:
            return 2;
        case 4:
            return 3;
        case 70:
            return 69;
        case 71:
            return 70;
        default:
            return -1;
    }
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

// A triangle wave in [-1, 1] with period 1; no libm so the table is the same everywhere.
double triangle(double t) {
    const double f = t - std::floor(t);
    return f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
}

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

    std::vector<Pair> pairs_;
    std::vector<int> pairOf_;  // per cell (row * 12 + col): pair index or -1
    std::vector<std::vector<int>> pairNeighbours_;
    std::vector<int> clusterOf_;  // per pair
};

// ---- plan ---------------------------------------------------------------------------------------------

void Generator::planColours() {
    const ColourBand& band = bandFor(kColourBands, id_);
    int n = band.colours;
    if (rng_.chance(band.oneMore)) ++n;
    if (rng_.chance(band.oneLess)) --n;
    n = std::clamp(n, 3, 6);
    colours_.assign(kColourOrder.begin(), kColourOrder.begin() + n);
    // Three-colour levels after the first ones leave out a random basic colour now and then.
    if (n == 3 && id_ > 30 && rng_.chance(0.5)) colours_[static_cast<std::size_t>(rng_.below(3))] = 4;
}

void Generator::planRows() {
    const RowBand& band = bandFor(kRowBands, id_);
    tall_ = band.tallChance > 0 && rng_.chance(band.tallChance);
    rows_ = tall_ ? rng_.range(band.tallMin, band.tallMax) : rng_.range(band.minRows, band.maxRows);
    if (id_ <= kGentleLevels) rows_ = 4 + (id_ - 1) / 4;  // 4, 4, 4, 4, 5, 5, 5, 5, 6, 6
}

// ---- shape --------------------------------------------------------------------------------------------

bool Generator::inShape(Shape shape, int r, int c) const {
    const double dx = grid_.edgeDistance(r, c);
    const double y = rows_ > 1 ? static_cast<double>(r) / (rows_ - 1) : 0.0;
    switch (shape) {
        case Shape::Block:
            return true;
        case Shape::Funnel:
            return dx <= 1.05 - 0.75 * y;
        case Shape::Hanging:
            return dx <= 0.3 + 0.8 * y;
        case Shape::Diamond:
            return dx <= 1.05 - 1.4 * std::abs(y - 0.4);
        case Shape::Pillars:
            return r < std::max(1, rows_ / 5) || static_cast<int>(dx * 4.0) % 2 == 0;
        case Shape::Waves:
            return dx <= 0.62 + 0.4 * triangle(y * std::max(1, rows_ / 6) + 0.25);
        case Shape::Ring: {
            const double ex = dx / 0.95, ey = (y - 0.55) / 0.6;
            const double ix = dx / 0.45, iy = (y - 0.55) / 0.28;
            return (ex * ex + ey * ey <= 1.0 && ix * ix + iy * iy >= 1.0) || (y < 0.2 && dx < 0.3);
        }
        case Shape::Holes: {
            const double hx = (dx - 0.5) / 0.22, hy = (y - 0.55) / 0.22;
            return hx * hx + hy * hy >= 1.0;
        }
        case Shape::Arch:
            return y < 0.4 || dx >= 0.45;
        case Shape::Bands:
            return r % 3 != 2 || dx < 0.25 || dx > 0.8;
        case Shape::Chevrons:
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
            if (m < c) continue;
            const int id = static_cast<int>(pairs_.size());
            pairs_.push_back({r, c, m});
            pairOf_[static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(c)] = id;
            pairOf_[static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(m)] = id;
        }
    }
    pairNeighbours_.assign(pairs_.size(), {});
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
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

// ---- colours ------------------------------------------------------------------------------------------

std::vector<int> Generator::growCluster(int start, int size, const std::vector<int>& allowed) {
    std::vector<int> cluster = {start};
    std::vector<int> frontier = {start};
    std::set<int> in = {start};
    while (static_cast<int>(cluster.size()) < size && !frontier.empty()) {
        const int from = frontier[static_cast<std::size_t>(rng_.below(static_cast<int>(frontier.size())))];
        std::vector<int> options;
        for (int n : pairNeighbours_[static_cast<std::size_t>(from)]) {
            if (!in.count(n) && allowed[static_cast<std::size_t>(n)]) options.push_back(n);
        }
        if (options.empty()) {
            frontier.erase(std::find(frontier.begin(), frontier.end(), from));
            continue;
        }
        const int next = rng_.pick(options);
        in.insert(next);
        cluster.push_back(next);
        frontier.push_back(next);
    }
    return cluster;
}

void Generator::colourClusters() {
    const ClusterBand& band = bandFor(kClusterBands, id_);
    clusterOf_.assign(pairs_.size(), -1);
    std::vector<int> colourOf(pairs_.size(), 0);
    std::map<int, int> used;
    std::vector<int> order(pairs_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    rng_.shuffle(order);

    int clusterCount = 0;
    std::vector<int> free(pairs_.size(), 1);
    for (int start : order) {
        if (clusterOf_[static_cast<std::size_t>(start)] >= 0) continue;
        const std::vector<int> cluster = growCluster(start, rng_.range(band.minPairs, band.maxPairs), free);

        // A colour none of the cluster's coloured neighbours has, the least used first, so groups stay
        // apart and the colours stay balanced.
        std::set<int> nearby;
        for (int p : cluster) {
            for (int n : pairNeighbours_[static_cast<std::size_t>(p)]) {
                if (colourOf[static_cast<std::size_t>(n)] != 0)
                    nearby.insert(colourOf[static_cast<std::size_t>(n)]);
            }
        }
        std::vector<int> options;
        for (int c : colours_) {
            if (!nearby.count(c)) options.push_back(c);
        }
        if (options.empty()) options = colours_;
        std::stable_sort(options.begin(), options.end(), [&](int a, int b) { return used[a] < used[b]; });
        const int pickFrom = std::min<int>(2, static_cast<int>(options.size()));
        const int colour = options[static_cast<std::size_t>(rng_.below(pickFrom))];

        for (int p : cluster) {
            clusterOf_[static_cast<std::size_t>(p)] = clusterCount;
            free[static_cast<std::size_t>(p)] = 0;
            colourOf[static_cast<std::size_t>(p)] = colour;
            used[colour] +=
                pairs_[static_cast<std::size_t>(p)].col == pairs_[static_cast<std::size_t>(p)].mirror ? 1 : 2;
            setPair(pairs_[static_cast<std::size_t>(p)], colour, 0, 0);
        }
        ++clusterCount;
    }
}

// The level whose shooter deals one colour only: red regions between blue and yellow walls, the
// targets in the red.
void Generator::designFixedColourLevel() {
    colours_ = {1, kFixedColour, 3};
    for (const Pair& p : pairs_) {
        const int band = static_cast<int>(grid_.edgeDistance(p.row, p.col) * 6.0);
        const int colour = band % 3 != 1 ? kFixedColour : band < 3 ? 1 : 3;
        setPair(p, colour, 0, 0);
    }
}

// Some clusters take a group code instead of a colour: set-up then gives each such cluster one colour of
// its own choosing. Only below level index 200, where set-up still treats these codes as groups.
void Generator::useRuntimeGroups() {
    if (index_ >= 200 || colours_.size() < 4) return;
    std::vector<int> codes = {54, 55, 57, 58, 60, 61, 62};
    if (index_ < 100) {
        for (int c : {28, 29, 53, 56, 76, 138, 141, 150, 157, 180, 195}) codes.push_back(c);
    }
    std::map<int, int> codeOfCluster;
    std::map<int, std::set<int>> clusterNeighbours;
    for (std::size_t p = 0; p < pairs_.size(); ++p) {
        for (int n : pairNeighbours_[p]) {
            if (clusterOf_[static_cast<std::size_t>(n)] != clusterOf_[p]) {
                clusterNeighbours[clusterOf_[p]].insert(clusterOf_[static_cast<std::size_t>(n)]);
            }
        }
    }
    std::set<int> clusters(clusterOf_.begin(), clusterOf_.end());
    for (int cl : clusters) {
        if (!rng_.chance(0.35)) continue;
        std::set<int> taken;
        for (int n : clusterNeighbours[cl]) {
            const auto it = codeOfCluster.find(n);
            if (it != codeOfCluster.end()) taken.insert(it->second);
        }
        std::vector<int> options;
        for (int c : codes) {
            if (!taken.count(c)) options.push_back(c);
        }
        if (options.empty()) continue;
        codeOfCluster[cl] = rng_.pick(options);
    }
    // Cells that structures or other specials took keep what they are.
    for (std::size_t p = 0; p < pairs_.size(); ++p) {
        const auto it = codeOfCluster.find(clusterOf_[p]);
        if (it != codeOfCluster.end() && isPlainPair(pairs_[p])) setPair(pairs_[p], it->second, 0, 0);
    }
}

// Every colour of the level keeps at least one plain bubble, so set-up's colour list matches the design.
void Generator::ensureColoursPresent() {
    std::set<int> present;
    for (const Pair& p : pairs_) {
        const int k = grid_.at(p.row, p.col).kind;
        if (isPlainColour(k)) present.insert(k);
    }
    for (int colour : colours_) {
        if (present.count(colour)) continue;
        std::vector<int> options;
        for (std::size_t i = 0; i < pairs_.size(); ++i) {
            const Cell& cell = grid_.at(pairs_[i].row, pairs_[i].col);
            if (!cell.reserved && cell.ov == 0 && cell.sel == 0 && cell.kind > 0 &&
                isPlainColour(cell.kind) && std::count_if(pairs_.begin(), pairs_.end(), [&](const Pair& q) {
                                                return grid_.at(q.row, q.col).kind == cell.kind;
                                            }) > 1) {
                options.push_back(static_cast<int>(i));
            }
        }
        if (options.empty()) {
            for (std::size_t i = 0; i < pairs_.size(); ++i) {
                if (!grid_.at(pairs_[i].row, pairs_[i].col).reserved) options.push_back(static_cast<int>(i));
            }
        }
        if (options.empty()) continue;
        setPair(pairs_[static_cast<std::size_t>(rng_.pick(options))], colour, 0, 0);
        present.insert(colour);
    }
}

// ---- pairs --------------------------------------------------------------------------------------------

bool Generator::isPlainPair(const Pair& p) const {
    for (int c : {p.col, p.mirror}) {
        const Cell& cell = grid_.at(p.row, c);
        if (cell.reserved || cell.sel != 0 || cell.ov != 0 || !isPlainColour(cell.kind)) return false;
    }
    return true;
}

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
    const int scale = std::max(1, static_cast<int>(pairs_.size()) / 45);
    return std::max(lo, rng_.range(lo, hi) * scale);
}

// ---- specials -----------------------------------------------------------------------------------------

std::vector<Feature> Generator::chooseFeatures() {
    std::vector<Feature> chosen;
    std::vector<Feature> known;
    for (const FeatureIntro& intro : kFeatureIntros) {
        if (id_ >= intro.level && id_ < intro.level + kIntroRun) chosen.push_back(intro.feature);
        if (id_ >= intro.level + kIntroRun) known.push_back(intro.feature);
    }
    // Group codes only mean something below level index 200.
    std::erase(known, Feature::RuntimeGroups);
    if (id_ < 11) return chosen;

    const MixBand& mix = bandFor(kMixBands, id_);
    // Right after an introduction the new special has the stage mostly to itself.
    int extra = rng_.range(mix.minExtra, mix.maxExtra);
    if (!chosen.empty()) extra = std::min(extra, 1);
    rng_.shuffle(known);
    for (int i = 0; i < extra && i < static_cast<int>(known.size()); ++i)
        chosen.push_back(known[static_cast<std::size_t>(i)]);
    if (index_ < 200 && colours_.size() >= 4 && id_ >= 16 && rng_.chance(0.5))
        chosen.push_back(Feature::RuntimeGroups);

    if (alternatingCannonLevels().count(index_) &&
        std::find(chosen.begin(), chosen.end(), Feature::Cannon) == chosen.end()) {
        chosen.push_back(Feature::Cannon);
    }
    // Structures first, so the simple specials do not take the cells they need.
    auto rank = [](Feature f) {
        switch (f) {
            case Feature::Gear:
                return 0;
            case Feature::ChainsStraight:
            case Feature::ChainsDiagonal:
                return 1;
            case Feature::Cannon:
            case Feature::Leaf:
                return 2;
            case Feature::RuntimeGroups:
                return 3;
            default:
                return 4;
        }
    };
    std::vector<Feature> unique;
    for (Feature f : chosen) {
        if (std::find(unique.begin(), unique.end(), f) == unique.end()) unique.push_back(f);
    }
    std::stable_sort(unique.begin(), unique.end(), [&](Feature a, Feature b) { return rank(a) < rank(b); });
    return unique;
}

void Generator::placeSimple(const std::vector<int>& kinds, int minRow, int lo, int hi) {
    std::vector<int> options = plainPairs(minRow, rows_ - 1);
    rng_.shuffle(options);
    const int n = units(lo, hi);
    for (int i = 0; i < n && i < static_cast<int>(options.size()); ++i) {
        setPair(pairs_[static_cast<std::size_t>(options[static_cast<std::size_t>(i)])], rng_.pick(kinds), 0,
                0);
    }
}

void Generator::placeCluster(int kind, int lo, int hi, int clusterMin, int clusterMax) {
    const int n = units(lo, hi);
    for (int i = 0; i < n; ++i) {
        std::vector<int> options = plainPairs(1, rows_ - 1);
        if (options.empty()) return;
        std::vector<int> allowed(pairs_.size(), 0);
        for (int p : options) allowed[static_cast<std::size_t>(p)] = 1;
        for (int p : growCluster(rng_.pick(options), rng_.range(clusterMin, clusterMax), allowed)) {
            setPair(pairs_[static_cast<std::size_t>(p)], kind, 0, 0);
        }
    }
}

void Generator::placeOverlay(const std::vector<int>& overlays, int lo, int hi, bool basicColoursOnly) {
    std::vector<int> options;
    for (int p : plainPairs(0, rows_ - 1)) {
        const int k =
            grid_.at(pairs_[static_cast<std::size_t>(p)].row, pairs_[static_cast<std::size_t>(p)].col).kind;
        if (!basicColoursOnly || (k >= 1 && k <= 4)) options.push_back(p);
    }
    rng_.shuffle(options);
    const int n = units(lo, hi);
    for (int i = 0; i < n && i < static_cast<int>(options.size()); ++i) {
        const Pair& p = pairs_[static_cast<std::size_t>(options[static_cast<std::size_t>(i)])];
        const int ov = rng_.pick(overlays);
        for (int c : {p.col, p.mirror}) grid_.at(p.row, c).ov = ov;
    }
}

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
        if (id_ > 600 && rng_.chance(0.4)) kinds.push_back(79 + (first - 79 + rng_.range(1, 5)) % 6);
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

void Generator::placeFeature(Feature f) {
    switch (f) {
        case Feature::Bomb:
            placeSimple({6}, 1, 1, 2);
            break;
        case Feature::Row:
            placeSimple({7}, 1, 1, 2);
            break;
        case Feature::Column:
            placeSimple({8}, 1, 1, 2);
            break;
        case Feature::SmallBlast:
            placeSimple({9}, 1, 1, 2);
            break;
        case Feature::Neutral:
            placeSimple({11}, 0, 2, 4);
            break;
        case Feature::Spiky:
            placeSimple({12}, 1, 1, 2);
            break;
        case Feature::Jewel:
            placeSimple({13}, 1, 1, 3);
            break;
        case Feature::Linked:
            placeCluster(14, 1, 2, 2, 3);
            break;
        case Feature::ChainsStraight:
            placeStraightChains();
            break;
        case Feature::ChainsDiagonal:
            placeDiagonalChains();
            break;
        case Feature::QuestionMark:
            placeSimple({27}, 1, 1, 2);
            break;
        case Feature::RuntimeGroups:
            useRuntimeGroups();
            break;
        case Feature::RandomColours: {
            std::vector<int> codes = {23, 24, 30, 31, 34, 35, 51, 59};
            if (index_ >= 200) {
                for (int c : {28,  29,  53,  54,  55,  56,  57,  58,  60,  61,  62,  76,  139, 140, 142,
                              143, 144, 145, 146, 151, 152, 153, 154, 155, 174, 175, 176, 177, 178, 179,
                              181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193}) {
                    codes.push_back(c);
                }
            }
            placeSimple(codes, 0, 2, 5);
            break;
        }
        case Feature::Elves:
            placeSimple({42, 43, 44}, 1, 1, 2);
            break;
        case Feature::Cloud:
            placeCluster(64, 1, 1, 1, 3);
            break;
        case Feature::MeterDrain:
            placeSimple({65}, 1, 1, 1);
            break;
        case Feature::GiftBag:
            placeSimple({66, 67, 68, 69}, 1, 1, 2);
            break;
        case Feature::CoveredClosed:
            placeSimple({73, 74}, 1, 1, 3);
            break;
        case Feature::CoveredSmall:
            placeSimple({77, 78}, 1, 1, 3);
            break;
        case Feature::Cannon:
            placeCannons();
            break;
        case Feature::Spike:
            placeSimple({85, 86}, 1, 1, 3);
            break;
        case Feature::Leaf:
            placeLeaves();
            break;
        case Feature::Counter:
            placeSimple({125, 126, 127, 128, 129, 130}, 1, 1, 3);
            break;
        case Feature::Gear:
            placeGears();
            break;
        case Feature::ShotTarget:
            placeOverlay(id_ < 400 ? std::vector<int>{16, 16, 15} : std::vector<int>{15, 16}, 1, 2);
            break;
        case Feature::Charge:
            placeOverlay({63}, 1, 1, true);
            break;
        case Feature::Cage:
            placeOverlay({87, 88}, 1, 3);
            break;
        case Feature::Rock:
            placeOverlay({124}, 1, 3);
            break;
        case Feature::Ghost:
            placeOverlay({131, 132}, 1, 3);
            break;
        case Feature::Dice:
            placeOverlay({133}, 1, 2);
            break;
        case Feature::Lantern:
            placeOverlay({134}, 1, 2);
            break;
        case Feature::Count:
            break;
    }
}

// ---- rescue targets -----------------------------------------------------------------------------------

void Generator::placeTargets() {
    int bubbles = 0;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < kColumns; ++c) bubbles += grid_.filled(r, c) ? 1 : 0;
    }
    int wanted;
    if (id_ <= kGentleLevels) {
        wanted = id_ % 3 == 0 ? 3 : 2;
    } else {
        const double perBubble = along(kTargetCurve, id_, [](const TargetPoint& p) { return p.perBubble; });
        wanted = static_cast<int>(std::lround(bubbles * perBubble)) + rng_.range(-1, 1);
    }
    wanted = std::clamp(wanted, kMinTargets, kMaxTargets);

    // Early levels keep the targets within easy reach, in the lower half of the board.
    const int minRow = id_ <= 30 ? rows_ / 2 : (rows_ > 1 ? 1 : 0);
    std::vector<int> options = plainPairs(minRow, rows_ - 1);
    if (options.size() * 2 < static_cast<std::size_t>(wanted)) options = plainPairs(0, rows_ - 1);
    rng_.shuffle(options);
    // Spread them: pairs next to a chosen one go to the back of the queue.
    std::vector<int> chosen, later;
    std::set<int> near;
    for (int p : options) {
        if (near.count(p)) {
            later.push_back(p);
            continue;
        }
        chosen.push_back(p);
        for (int n : pairNeighbours_[static_cast<std::size_t>(p)]) near.insert(n);
    }
    chosen.insert(chosen.end(), later.begin(), later.end());

    int placed = 0;
    // Middle cells first for an odd count, so the rest can go in mirror pairs.
    if (wanted % 2 == 1) {
        for (auto it = chosen.begin(); it != chosen.end(); ++it) {
            const Pair& p = pairs_[static_cast<std::size_t>(*it)];
            if (p.col == p.mirror) {
                grid_.at(p.row, p.col).ov = 52;
                ++placed;
                chosen.erase(it);
                break;
            }
        }
    }
    for (int p : chosen) {
        if (placed >= wanted) break;
        const Pair& pair = pairs_[static_cast<std::size_t>(p)];
        if (pair.col == pair.mirror) {
            grid_.at(pair.row, pair.col).ov = 52;
            ++placed;
        } else if (wanted - placed >= 2) {
            grid_.at(pair.row, pair.col).ov = 52;
            grid_.at(pair.row, pair.mirror).ov = 52;
            placed += 2;
        } else {
            grid_.at(pair.row, rng_.chance(0.5) ? pair.col : pair.mirror).ov = 52;
            ++placed;
        }
    }
    // Shapes full of specials may leave too few plain pairs; any free cell then becomes a target bubble.
    for (std::size_t i = 0; i < pairs_.size() && placed < kMinTargets; ++i) {
        Cell& cell = grid_.at(pairs_[i].row, pairs_[i].col);
        if (cell.reserved || cell.ov == 52) continue;
        cell = Cell{colours_[0], 0, 52, false};
        ++placed;
    }
    targets_ = placed;
}

// ---- output -------------------------------------------------------------------------------------------

void Generator::fillSettings(GeneratedLevel& out) {
    LevelSummary& sum = out.summary;
    sum.levelId = id_;
    sum.parity = grid_.parity();
    sum.tall = tall_;
    sum.targets = targets_;
    sum.colours = static_cast<int>(colours_.size());
    std::map<int, int> bottomColours;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const Cell& cell = grid_.at(r, c);
            if (!grid_.filled(r, c)) continue;
            ++sum.bubbles;
            sum.rows = r + 1;
            sum.kindCodes.push_back(cell.kind);
            if (cell.ov != 0) sum.overlayCodes.push_back(cell.ov);
        }
    }
    for (int c = 0; c < kColumns; ++c) {
        if (grid_.filled(sum.rows - 1, c) && isPlainColour(grid_.at(sum.rows - 1, c).kind)) {
            ++bottomColours[grid_.at(sum.rows - 1, c).kind];
        }
    }

    LevelSettings& s = out.settings;
    const double perBubble = along(kShotCurve, id_, [](const ShotPoint& p) { return p.perBubble; });
    const double perTarget = along(kShotCurve, id_, [](const ShotPoint& p) { return p.perTarget; });
    const double spare =
        along(kShotCurve, id_, [](const ShotPoint& p) { return static_cast<double>(p.spare); });
    s.remainCount =
        std::clamp(static_cast<int>(std::lround(sum.bubbles * perBubble + targets_ * perTarget + spare)),
                   kMinShots, kMaxShots);
    sum.shots = s.remainCount;

    const double points = static_cast<double>(sum.bubbles) * kPointsPerBubble + targets_ * kPointsPerTarget;
    int previous = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        int star = static_cast<int>(std::lround(points * kStarFractions[i] / 50.0)) * 50;
        if (i == 0) star = std::max(star, kMinStar1);
        star = std::max(star, previous + 50);
        s.stars[i] = previous = star;
    }

    // Meter i fills from colour 2, 1, 4, 3 (i = 0..3); meters of colours the level lacks stay hidden.
    const double fill = bandFor(kFillBands, id_).fill;
    const std::array<int, 4> meterColour = {2, 1, 4, 3};
    for (std::size_t i = 0; i < 4; ++i) {
        const bool inLevel = std::find(colours_.begin(), colours_.end(), meterColour[i]) != colours_.end();
        s.fills[i] = inLevel ? fill : 0.0;
    }

    if (index_ == kFixedColourLevelIndex) {
        // Every attempt's script names the colour that the shooter then deals throughout.
        for (auto& order : s.orders) order = {kFixedColour, kFixedColour, kFixedColour, kFixedColour};
    } else if (id_ <= kGentleLevels) {
        // The first shots of a new player's first attempt match the colours most common at the bottom.
        std::vector<std::pair<int, int>> byCount;
        for (auto [colour, count] : bottomColours) byCount.push_back({count, colour});
        std::stable_sort(byCount.begin(), byCount.end(), [](auto a, auto b) { return a.first > b.first; });
        if (!byCount.empty()) {
            const int a = byCount[0].second;
            const int b = byCount.size() > 1 ? byCount[1].second : a;
            s.orders[0] = {a, b, a, b};
        }
    }
}

void Generator::writeRecord(GeneratedLevel& out) const {
    qb::LevelRecord& rec = out.record;
    const LevelSettings& s = out.settings;
    rec.set(qb::kLevelHeaderPlane, 0, qb::kHeaderShots, static_cast<float>(s.remainCount));
    for (int i = 0; i < 3; ++i) {
        rec.set(qb::kLevelHeaderPlane, 0, qb::kHeaderStar1 + i,
                static_cast<float>(s.stars[static_cast<std::size_t>(i)]));
    }
    rec.set(qb::kLevelHeaderPlane, 0, qb::kHeaderRescueTargets, static_cast<float>(targets_));
    for (int i = 0; i < 4; ++i) {
        rec.set(qb::kLevelHeaderPlane, 0, qb::kHeaderFill0 + i,
                static_cast<float>(s.fills[static_cast<std::size_t>(i)]));
    }
    const std::vector<int>& script = s.orders[0];
    rec.set(qb::kLevelHeaderPlane, 0, qb::kHeaderFirstShot,
            static_cast<float>(script.size() > 0 ? shooterCode(script[0]) : -1));
    rec.set(qb::kLevelHeaderPlane, 0, qb::kHeaderSecondShot,
            static_cast<float>(script.size() > 1 ? shooterCode(script[1]) : -1));
    rec.set(qb::kLevelHeaderPlane, 0, qb::kHeaderRowParity, grid_.parity() ? 1.0f : 0.0f);
    // Row 1's flags are read by nothing; they keep their usual values.
    for (int c = 0; c < 4; ++c) rec.set(qb::kLevelHeaderPlane, 1, c, 1.0f);

    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (!grid_.filled(r, c)) continue;
            const Cell& cell = grid_.at(r, c);
            rec.set(qb::kLevelKindPlane, r, c, static_cast<float>(cell.kind));
            if (cell.sel) rec.set(qb::kLevelColourPlane, r, c, static_cast<float>(cell.sel));
            if (cell.ov) rec.set(qb::kLevelOverlayPlane, r, c, static_cast<float>(cell.ov));
        }
    }
}

GeneratedLevel Generator::run() {
    planColours();
    planRows();
    buildShape();
    buildPairs();
    if (index_ == kFixedColourLevelIndex) {
        designFixedColourLevel();
    } else {
        colourClusters();
        for (Feature f : chooseFeatures()) placeFeature(f);
        ensureColoursPresent();
    }
    placeTargets();
    GeneratedLevel out;
    fillSettings(out);
    writeRecord(out);
    return out;
}

std::string joinInts(const std::vector<int>& values) {
    std::string s;
    for (std::size_t i = 0; i < values.size(); ++i) s += (i ? "," : "") + std::to_string(values[i]);
    return s;
}

std::string decimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

std::string LevelSettings::toPlist() const {
    eng::ValueMap map;
    map["remainCount"] = std::to_string(remainCount);
    map["star"] = joinInts({stars.begin(), stars.end()});
    std::string fillText;
    for (std::size_t i = 0; i < fills.size(); ++i) fillText += (i ? "," : "") + decimal(fills[i]);
    map["bombFill"] = fillText;
    for (std::size_t k = 0; k < orders.size(); ++k)
        map["bubbleOrder" + std::to_string(k + 1)] = joinInts(orders[k]);
    return eng::plist::write(eng::Value(std::move(map)));
}

GeneratedLevel generateLevel(int levelIndex) { return Generator(levelIndex).run(); }

}  // namespace levelgen
