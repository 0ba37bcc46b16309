#pragma once

#include <array>
#include <string>
#include <vector>

#include "formats/level_record.h"
#include "levelgen/level_knobs.h"

namespace levelgen {

// The per-level settings file ("fork/postcard_N.xml").
struct LevelSettings {
    int remainCount = 0;
    std::array<int, 3> stars{};
    std::array<double, 4> fills{};           // colour meters 0..3
    std::array<std::vector<int>, 5> orders;  // "bubbleOrder1" .. "bubbleOrder5"

    // The property list of strings the game reads.
    std::string toPlist() const;
};

// What the statistics look at, per level.
struct LevelSummary {
    int levelId = 0;
    int rows = 0;  // rows from the top down to the last row with a bubble
    int bubbles = 0;
    int targets = 0;
    int colours = 0;
    bool parity = false;
    bool tall = false;
    int shots = 0;
    int cover = 0;                  // bubbles below the highest rescue target
    std::vector<int> features;      // the specials chosen for the level (`Feature` values)
    std::vector<int> kindCodes;     // plane-1 codes of every filled cell
    std::vector<int> overlayCodes;  // plane-3 codes of every cell that has one
};

struct GeneratedLevel {
    qb::LevelRecord record;
    LevelSettings settings;
    LevelSummary summary;
};

// Builds one level from its index (0..2079) and the fixed seed; the same index gives the same level.
GeneratedLevel generateLevel(int levelIndex);

}  // namespace levelgen
