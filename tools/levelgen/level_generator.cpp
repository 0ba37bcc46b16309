// The level generator's pipeline, and writing a level's record and settings file.
#include "levelgen/level_generator.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "eng/base/value.h"
#include "eng/io/plist.h"
#include "levelgen/level_generator_internal.h"

namespace levelgen {
namespace internal {
namespace {

// Shooter code of a colour as the level header stores it (-1 for none).
int shooterCode(int colour) {
    // The listed colours are stored one lower, so 1 becomes 0 and 71 becomes 70. A colour without
    // a case gives -1, the same as no shot.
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

}  // namespace

// ---- output -------------------------------------------------------------------------------------------

void Generator::writeRecord(GeneratedLevel& out) const {
    // Reads `out.settings`, `targets_` and the grid, so all three must be final before the call.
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
    // Only the first script reaches the header, and only its first two shots. A script of just {3}
    // stores 2 and then -1.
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
            // Skips empty cells and the unused last column of shifted rows, so the record keeps
            // its initial values there.
            if (!grid_.filled(r, c)) continue;
            const Cell& cell = grid_.at(r, c);
            rec.set(qb::kLevelKindPlane, r, c, static_cast<float>(cell.kind));
            // A zero here, as in the overlay below, means the cell has none, and nothing is
            // written.
            if (cell.sel) rec.set(qb::kLevelColourPlane, r, c, static_cast<float>(cell.sel));
            if (cell.ov) rec.set(qb::kLevelOverlayPlane, r, c, static_cast<float>(cell.ov));
        }
    }
}

GeneratedLevel Generator::run() {
    // The order matters: the pairs come from the finished shape, and the colouring and special
    // stages work on those pairs.
    planColours();
    planRows();
    buildShape();
    buildPairs();
    // This level gets its own colour layout and no specials, so `features_` stays empty.
    if (index_ == kFixedColourLevelIndex) {
        designFixedColourLevel();
    } else {
        colourClusters();
        features_ = chooseFeatures();
        for (Feature f : features_) placeFeature(f);
        // Runs after the specials, because they may have replaced the last plain bubble of a
        // colour.
        ensureColoursPresent();
    }
    placeTargets();
    GeneratedLevel out;
    fillSettings(out);
    // Comes after `fillSettings`, whose shots, stars, fills and scripts it copies into the header.
    writeRecord(out);
    return out;
}

}  // namespace internal

namespace {

// {3, 5} gives "3,5" and an empty list gives an empty string.
std::string joinInts(const std::vector<int>& values) {
    std::string s;
    for (std::size_t i = 0; i < values.size(); ++i) s += (i ? "," : "") + std::to_string(values[i]);
    return s;
}

std::string decimal(double v) {
    char buf[32];
    // Always two decimals, so there is a point at which the stripping of zeros stops: 0.50 becomes
    // "0.5", and 100.00 becomes "100." and then "100".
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
    // Keys count from 1, so orders[0] is "bubbleOrder1". An empty script is still written, as an
    // empty string.
    for (std::size_t k = 0; k < orders.size(); ++k)
        map["bubbleOrder" + std::to_string(k + 1)] = joinInts(orders[k]);
    return eng::plist::write(eng::Value(std::move(map)));
}

// Each call builds a new Generator whose random source is seeded from the index and the fixed
// seed, so the order in which levels are generated doesn't affect them.
GeneratedLevel generateLevel(int levelIndex) { return internal::Generator(levelIndex).run(); }

}  // namespace levelgen
