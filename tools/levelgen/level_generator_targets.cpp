// Rescue targets: how many a level has and where they go.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <vector>

#include "levelgen/level_generator_internal.h"

namespace levelgen::internal {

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
                grid_.at(p.row, p.col).ov = kRescueTargetOverlay;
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
            grid_.at(pair.row, pair.col).ov = kRescueTargetOverlay;
            ++placed;
        } else if (wanted - placed >= 2) {
            grid_.at(pair.row, pair.col).ov = kRescueTargetOverlay;
            grid_.at(pair.row, pair.mirror).ov = kRescueTargetOverlay;
            placed += 2;
        } else {
            grid_.at(pair.row, rng_.chance(0.5) ? pair.col : pair.mirror).ov = kRescueTargetOverlay;
            ++placed;
        }
    }
    // Shapes full of specials may leave too few plain pairs; any free cell then becomes a target bubble.
    for (std::size_t i = 0; i < pairs_.size() && placed < kMinTargets; ++i) {
        Cell& cell = grid_.at(pairs_[i].row, pairs_[i].col);
        if (cell.reserved || cell.ov == kRescueTargetOverlay) continue;
        cell = Cell{colours_[0], 0, kRescueTargetOverlay, false};
        ++placed;
    }
    targets_ = placed;
}

}  // namespace levelgen::internal
