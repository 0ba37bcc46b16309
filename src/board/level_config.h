#pragma once

#include <vector>

#include "core/current_level.h"

namespace qb {

// The current level and the settings of the level being played that the level screen's widgets read.
// Static members only: the class has no instance.
class LevelConfig {
  public:
    static constexpr int kLevelCount = qb::kLevelCount;

    // The current level of core/current_level.h, under the names the level screens use.
    static int level() { return currentLevel(); }
    static void setCurrentLevel(int id) { qb::setCurrentLevel(id); }

    // Reads level id's settings file into the lists below (emptied first).
    static void loadLevelSettings(int id);

    // Price of an undo (3000) and of five extra shots (5000) for the i-th purchase in a level. The
    // price lists are empty, so these are the prices whatever i is.
    static int undoCost(int i);
    static int extraBubblesCost(int i);

    // There is no instance.
    static LevelConfig* getInstance() { return nullptr; }

    static int bottomBubbleCounts;           // "remainCount" as stored (the board adds 5)
    static std::vector<int> starScores;      // the first three values of "star"
    static std::vector<float> boosterFills;  // the first four values of "bombFill"
    static constexpr int wildCost = 5000;    // coins for a wild ball when none is owned
};

}  // namespace qb
