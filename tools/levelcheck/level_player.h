#pragma once

#include <string>

namespace levelcheck {

// What one played level came to.
struct LevelResult {
    int level = 0;
    bool won = false;
    bool finished = false;  // false: the frame limit ran out before the board decided
    bool rescued = false;   // won by freeing every rescue target (rather than by clearing)
    int shotsLeft = 0;      // at the moment of the win (before the bonus spends them); 0 for a loss
    int score = 0;
    int guideHits = 0;  // fired shots that snapped where the guide said at release
    int fired = 0;
    std::string note;  // why a level could not be played, if so
};

// The fixed clock and seed of every played level.
inline constexpr const char* kClock = "2026-06-15 12:00:00";
inline constexpr long kSeed = 1;

// Plays level `level` (1-based) in this process through the real level scene: a fresh store in
// `dataDir`, the fixed clock and seed, and for each shot a press, drag and release through the touch
// dispatcher in the direction the greedy rule picks. `extraShots` are added to the level's supply when
// the board appears, to measure how many shots the greedy rule needs. Call once per process.
LevelResult playLevel(int level, const std::string& assetsDir, const std::string& dataDir,
                      int extraShots = 0);

// "level N: won|lost shots_left S score X guide_hits H of F"
std::string formatResult(const LevelResult& r);

}  // namespace levelcheck
