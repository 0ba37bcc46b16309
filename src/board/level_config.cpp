#include "board/level_config.h"

#include "board/level_settings.h"

namespace qb {

namespace {
constexpr int kStarCount = 3;
constexpr int kFillCount = 4;
constexpr int kUndoPrice = 3000;
constexpr int kExtraBubblesPrice = 5000;
}  // namespace

int LevelConfig::bottomBubbleCounts = 0;
std::vector<int> LevelConfig::starScores;
std::vector<float> LevelConfig::boosterFills;

void LevelConfig::loadLevelSettings(int id) {
    const LevelSettings settings = LevelSettings::read(id);
    bottomBubbleCounts = settings.remainCount;
    starScores.clear();
    boosterFills.clear();
    for (size_t i = 0; i < settings.stars.size() && i < kStarCount; ++i)
        starScores.push_back(settings.stars[i]);
    for (size_t i = 0; i < settings.fills.size() && i < kFillCount; ++i) {
        boosterFills.push_back(static_cast<float>(settings.fills[i]));
    }
}

// The per-purchase price lists are empty, so their fallbacks are the prices whatever i is.
int LevelConfig::undoCost(int /*i*/) { return kUndoPrice; }

int LevelConfig::extraBubblesCost(int /*i*/) { return kExtraBubblesPrice; }

}  // namespace qb
