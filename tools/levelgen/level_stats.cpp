/*
 * Sorts generated levels into fixed bands of level ids and reports how each band turned out. The
 * constructor lays out the bands, add() folds one level into the band that holds its id, and
 * print() writes a table followed by two code lists. Bands keep only sums, extremes and counts;
 * averages are worked out while printing, so print() changes nothing.
 */
#include "levelgen/level_stats.h"

#include <cstdio>
#include <set>
#include <string>

namespace levelgen {

LevelStats::LevelStats() {
    // Only the first element spells out std::pair; the list's type is deduced from it and the bare
    // braces follow.
    for (auto [from, to] : {std::pair{1, 10},
                            {11, 50},
                            {51, 100},
                            {101, 200},
                            {201, 400},
                            {401, 700},
                            {701, 1000},
                            {1001, 1500},
                            {1501, 2080}}) {
        Band b;
        b.from = from;
        b.to = to;
        bands_.push_back(b);
    }
}

void LevelStats::add(const LevelSummary& level) {
    for (Band& b : bands_) {
        // Both ends are inclusive and the bands do not overlap: level 200 lands in 101-200, level
        // 201 in the next. An id outside every band is not counted.
        if (level.levelId < b.from || level.levelId > b.to) continue;
        ++b.levels;
        ++b.colours[level.colours];
        b.rowsMin = std::min(b.rowsMin, level.rows);
        b.rowsMax = std::max(b.rowsMax, level.rows);
        b.rowsSum += level.rows;
        b.tall += level.tall ? 1 : 0;
        b.parity += level.parity ? 1 : 0;
        b.bubbles += level.bubbles;
        b.shots += level.shots;
        b.targetsMin = std::min(b.targetsMin, level.targets);
        b.targetsMax = std::max(b.targetsMax, level.targets);
        b.targetsSum += level.targets;
        // The set drops repeats, so a level with codes 6, 6, 27 adds one to 6 and one to 27.
        for (int code : std::set<int>(level.kindCodes.begin(), level.kindCodes.end())) ++b.kindLevels[code];
        for (int code : std::set<int>(level.overlayCodes.begin(), level.overlayCodes.end()))
            ++b.overlayLevels[code];
        return;
    }
}

void LevelStats::print(std::ostream& out) const {
    char line[256];
    std::snprintf(line, sizeof line, "%-10s %6s  %-15s %-17s %5s %8s  %-19s %6s %7s\n", "levels", "count",
                  "colours 3/4/5/6", "rows min/avg/max", "tall", "bubbles", "targets min/avg/max", "shots",
                  "parity");
    out << line;
    for (const Band& b : bands_) {
        // An empty band would divide by zero below and show the starting minimum of 1 << 30.
        if (b.levels == 0) continue;
        // A double, so that the integer sums divide with a fraction: 17 rows over 2 levels give
        // 8.5.
        const double n = b.levels;
        auto colours = [&](int k) {
            // Looked up with find() because operator[] would insert, which a const band does not
            // allow.
            const auto it = b.colours.find(k);
            return it == b.colours.end() ? 0 : it->second;
        };
        const std::string range = std::to_string(b.from) + "-" + std::to_string(b.to);
        const std::string cols = std::to_string(colours(3)) + "/" + std::to_string(colours(4)) + "/" +
                                 std::to_string(colours(5)) + "/" + std::to_string(colours(6));
        char rows[32], targets[32];
        std::snprintf(rows, sizeof rows, "%d/%.1f/%d", b.rowsMin, b.rowsSum / n, b.rowsMax);
        std::snprintf(targets, sizeof targets, "%d/%.1f/%d", b.targetsMin, b.targetsSum / n, b.targetsMax);
        // Column widths must match the header's; parity's 6 digits plus the percent sign fill its
        // 7.
        std::snprintf(line, sizeof line, "%-10s %6d  %-15s %-17s %5d %8.1f  %-19s %6.1f %6.0f%%\n",
                      range.c_str(), b.levels, cols.c_str(), rows, b.tall, b.bubbles / n, targets,
                      b.shots / n, 100.0 * b.parity / n);
        out << line;
    }
    // The member pointer selects which map to list; std::map yields the codes in ascending order.
    auto codes = [&](const char* title, std::map<int, int> Band::*field) {
        out << "\n" << title << " (code:levels using it)\n";
        for (const Band& b : bands_) {
            if (b.levels == 0) continue;
            std::snprintf(line, sizeof line, "%-10s",
                          (std::to_string(b.from) + "-" + std::to_string(b.to)).c_str());
            out << line;
            for (auto [code, levels] : b.*field) out << " " << code << ":" << levels;
            out << "\n";
        }
    };
    codes("main kind codes, plane 1", &Band::kindLevels);
    codes("overlay codes, plane 3", &Band::overlayLevels);
}

}  // namespace levelgen
