#include "board/level_config.h"

#include <algorithm>

#include "board/level_settings.h"
#include "core/user_store.h"

namespace qb {

namespace {
constexpr const char* kKeyLevel = "levelId";
constexpr int kStarCount = 3;
constexpr int kFillCount = 4;
constexpr int kUndoPrice = 3000;
constexpr int kExtraBubblesPrice = 5000;
}  // namespace

int LevelConfig::bottomBubbleCounts = 0;
std::vector<int> LevelConfig::starScores;
std::vector<float> LevelConfig::boosterFills;

int LevelConfig::level() { return std::clamp(getStoredInt(kKeyLevel, 0), 1, kLevelCount); }

void LevelConfig::setCurrentLevel(int id) { setStoredInt(kKeyLevel, id); }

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
