#pragma once

#include <vector>

namespace qb {

// The current level and the settings of the level being played that the level screen's widgets read.
// Static members only: the class has no instance.
class LevelConfig {
  public:
    static constexpr int kLevelCount = 2080;

    // The stored int "levelId" clamped to 1..2080 (0, a negative or a missing value reads as 1).
    static int level();
    // Writes "levelId" as given; reading clamps.
    static void setCurrentLevel(int id);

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
