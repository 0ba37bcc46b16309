// levelgen: generates the 2,080 levels from the fixed seed: the level table (every record in the layout
// the game reads) and the settings file "postcard_N.xml" of every level.
//
//   levelgen --table OUT.bin --settings DIR [--stats]
//   levelgen --stats
//   levelgen --features
//
// --stats prints the distribution of codes, colours, rows and targets by level band; --features prints
// one line per level of what its shot count is made of (for fitting the shot knobs to played levels).
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "formats/level_record.h"
#include "levelgen/level_generator.h"
#include "levelgen/level_stats.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::string tablePath, settingsDir;
    bool stats = false, features = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--table" && i + 1 < argc) {
            tablePath = argv[++i];
        } else if (arg == "--settings" && i + 1 < argc) {
            settingsDir = argv[++i];
        } else if (arg == "--stats") {
            stats = true;
        } else if (arg == "--features") {
            features = true;
        } else {
            std::cerr << "usage: levelgen --table OUT.bin --settings DIR [--stats]\n       levelgen --stats "
                         "| --features\n";
            return 2;
        }
    }
    if (!stats && !features && (tablePath.empty() || settingsDir.empty())) {
        std::cerr << "levelgen: give --table and --settings, or --stats or --features\n";
        return 2;
    }
    if (!settingsDir.empty()) {
        std::error_code ec;
        fs::create_directories(settingsDir, ec);
        if (ec) {
            std::cerr << settingsDir << ": cannot create: " << ec.message() << "\n";
            return 1;
        }
    }

    std::vector<std::uint8_t> table;
    if (!tablePath.empty()) table.reserve(qb::kLevelTableBytes);
    levelgen::LevelStats summary;
    if (features) std::cout << "level shots bubbles targets cover colours rows tall features\n";
    for (int index = 0; index < qb::kLevelCount; ++index) {
        const levelgen::GeneratedLevel level = levelgen::generateLevel(index);
        if (!tablePath.empty())
            table.insert(table.end(), level.record.data(), level.record.data() + level.record.size());
        if (!settingsDir.empty()) {
            const std::string text = level.settings.toPlist();
            const fs::path file = fs::path(settingsDir) / ("postcard_" + std::to_string(index + 1) + ".xml");
            if (!tools::writeFileAtomically(file, text)) {
                std::cerr << file.string() << ": cannot write\n";
                return 1;
            }
        }
        summary.add(level.summary);
        if (features) {
            const levelgen::LevelSummary& l = level.summary;
            std::cout << l.levelId << ' ' << l.shots << ' ' << l.bubbles << ' ' << l.targets << ' ' << l.cover
                      << ' ' << l.colours << ' ' << l.rows << ' ' << (l.tall ? 1 : 0) << ' ';
            for (std::size_t k = 0; k < l.features.size(); ++k) std::cout << (k ? "," : "") << l.features[k];
            std::cout << (l.features.empty() ? "-\n" : "\n");
        }
    }
    if (!tablePath.empty() && !tools::writeFileAtomically(tablePath, table)) {
        std::cerr << tablePath << ": cannot write\n";
        return 1;
    }
    if (stats) summary.print(std::cout);
    return 0;
}
