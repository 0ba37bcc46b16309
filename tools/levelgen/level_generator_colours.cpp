// Colours: how many a level has, its colour clusters, group codes and the fixed-colour level.
#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <vector>

#include "levelgen/level_generator_internal.h"

namespace levelgen::internal {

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

}  // namespace levelgen::internal
