// Level settings: shot count, star scores, meter fills and the opening shot scripts.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "levelgen/level_generator_internal.h"

namespace levelgen::internal {

// Turns the finished board into the level's summary and its playable settings. One pass over the
// grid gathers counts, and the shot count, star scores, meter fills and opening shots are then
// derived from those together with the level id and the tuning tables. The board must be final
// before the call, because later changes would not reach these numbers. Counters and code lists in
// the summary are added to rather than reset, so each call needs a fresh level.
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
            // Rows are scanned downwards, so this ends at the last row that holds a bubble; empty
            // rows beneath it do not count.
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

    // The cover: bubbles in the rows below the highest rescue target.
    int topTarget = sum.rows;
    // topTarget == sum.rows doubles as "none found yet", so the search stops at the first row with
    // a target. With 10 rows and a target in row 3, rows 4 to 9 form the cover; with no target the
    // cover is 0.
    for (int r = 0; r < sum.rows && topTarget == sum.rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (grid_.filled(r, c) && grid_.at(r, c).ov == kRescueTargetOverlay) topTarget = r;
        }
    }
    int cover = 0;
    for (int r = topTarget + 1; r < sum.rows; ++r) {
        for (int c = 0; c < kColumns; ++c) cover += grid_.filled(r, c) ? 1 : 0;
    }
    sum.cover = cover;
    for (Feature f : features_) sum.features.push_back(static_cast<int>(f));
    double specials = tall_ ? kTallShots : 0.0;
    for (const FeatureShots& f : kFeatureShots) {
        if (std::find(features_.begin(), features_.end(), f.feature) != features_.end()) specials += f.shots;
    }

    LevelSettings& s = out.settings;
    // Reads one column of kShotCurve for this level, chosen by member pointer, so the formula
    // below can name each weight.
    auto at = [this](double ShotPoint::*field) {
        return along(kShotCurve, id_, [field](const ShotPoint& p) { return p.*field; });
    };
    const double shots = sum.bubbles * at(&ShotPoint::perBubble) + targets_ * at(&ShotPoint::perTarget) +
                         cover * at(&ShotPoint::perCover) + sum.colours * at(&ShotPoint::perColour) +
                         sum.rows * at(&ShotPoint::perRow) + specials * at(&ShotPoint::specialWeight);
    // Levels before the first band take their spare shots from the curve and use a scale of 0,
    // which leaves the estimate unscaled.
    const bool banded = id_ >= kSpareBands.front().fromLevel;
    const double spare = banded ? bandFor(kSpareBands, id_).spare
                                : along(kSpareCurve, id_, [](const SparePoint& p) { return p.spare; });
    const double scale = banded ? bandFor(kSpareBands, id_).scale : 0.0;
    // Scaled first, then given the spare, then rounded and clamped: 30 shots with scale 0.1 and
    // spare 2 give 35, if that lies within the limits.
    s.remainCount =
        std::clamp(static_cast<int>(std::lround(shots * (1.0 + scale) + spare)), kMinShots, kMaxShots);
    sum.shots = s.remainCount;

    const double points = static_cast<double>(sum.bubbles) * kPointsPerBubble + targets_ * kPointsPerTarget;
    int previous = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // Rounds to the nearest 50, so 1234 becomes 1250.
        int star = static_cast<int>(std::lround(points * kStarFractions[i] / 50.0)) * 50;
        if (i == 0) star = std::max(star, kMinStar1);
        // Keeps the thresholds strictly rising on small boards: if two fractions both round to
        // 500, the later star moves to 550.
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
        // Highest count first. The map delivered colours in ascending order and the sort is
        // stable, so ties go to the lower number: counts of 3, 5 and 3 for colours 1, 2 and 4 give
        // the order 2, 1, 2, 1.
        std::stable_sort(byCount.begin(), byCount.end(), [](auto a, auto b) { return a.first > b.first; });
        if (!byCount.empty()) {
            const int a = byCount[0].second;
            const int b = byCount.size() > 1 ? byCount[1].second : a;
            s.orders[0] = {a, b, a, b};
        }
    }
}

}  // namespace levelgen::internal
