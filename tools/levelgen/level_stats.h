#pragma once

#include <map>
#include <ostream>
#include <vector>

#include "levelgen/level_generator.h"

namespace levelgen {

// The distribution of codes, colours, rows and targets by level band (levelgen --stats).
class LevelStats {
  public:
    LevelStats();
    void add(const LevelSummary& level);
    void print(std::ostream& out) const;

  private:
    struct Band {
        int from, to;
        int levels = 0;
        std::map<int, int> colours;  // colour count -> levels
        int rowsMin = 1 << 30, rowsMax = 0;
        long rowsSum = 0;
        int tall = 0, parity = 0;
        long bubbles = 0, shots = 0;
        int targetsMin = 1 << 30, targetsMax = 0;
        long targetsSum = 0;
        std::map<int, int> kindLevels;     // plane-1 code -> levels using it
        std::map<int, int> overlayLevels;  // plane-3 code -> levels using it
    };
    std::vector<Band> bands_;
};

}  // namespace levelgen
