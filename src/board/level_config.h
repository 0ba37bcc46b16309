#pragma once

namespace qb {

// The current level and (later) the level's settings.
class LevelConfig {
  public:
    static constexpr int kLevelCount = 2080;

    // The stored int "levelId" clamped to 1..2080 (0, a negative or a missing value reads as 1).
    static int level();
    // Writes "levelId" as given; reading clamps.
    static void setCurrentLevel(int id);
};

}  // namespace qb
