/*
 * Holds the farm pass's rules and stored state, without any interface code. Progress is derived
 * from the current level and the season number on every call; stored are just the season, one
 * collect index per track and the answered flag. collectAll() raises the indices to the steps
 * reached, and advanceSeasonIfClaimed() sets them back to zero for the next season.
 */
#include <algorithm>

#include "core/current_level.h"
#include "core/user_store.h"
#include "events/passes/layer_farm_pass.h"
#include "events/passes/layer_multi_items.h"

namespace qb {

namespace {
constexpr const char* kSeasonKey = "flower_show_index";
constexpr const char* kCollectKey = "flower_collect_index";
constexpr const char* kSecondCollectKey = "flower_vcollect_index";
constexpr const char* kClaimedKey = "flower_reset";
}  // namespace

const std::array<int, LayerFarmPass::kSteps> LayerFarmPass::noramlRewards = {
    3, -1, 4, -1, 6, -1, 5, -1, 3, -1, 4, -1, 5, -1, 6, -1, 3, 6, 1, 0};
const std::array<int, LayerFarmPass::kSteps> LayerFarmPass::secondRewards = {3, 5, 4, 4, 6, 0, 5, 2, 3, 3,
                                                                             4, 1, 5, 4, 6, 5, 3, 6, 1, 0};

int LayerFarmPass::farmPassSeason() { return getStoredInt(kSeasonKey, 0); }

void LayerFarmPass::setSeason(int season) { setStoredInt(kSeasonKey, season); }

int LayerFarmPass::farmPassStepsReached() {
    // The current level is not won yet, hence the - 1: in season 1, level 210 gives 9 and no step,
    // level 211 gives 10 and the first.
    const int passed = currentLevel() - kLevelsPerSeason * farmPassSeason() - 1;
    // A level below the season's start (a store set by hand) reaches no step.
    return std::clamp(passed / kLevelsPerStep, 0, kSteps);
}

int LayerFarmPass::getCollectIndex() { return getStoredInt(kCollectKey, 0); }

void LayerFarmPass::setCollectIndex(int index) { setStoredInt(kCollectKey, index); }

int LayerFarmPass::getSecondCollectIndex() { return std::max(getStoredInt(kSecondCollectKey, -1), 0); }

void LayerFarmPass::setSecondCollectIndex(int index) { setStoredInt(kSecondCollectKey, index); }

bool LayerFarmPass::isSeasonClaimed() { return getStoredInt(kClaimedKey, 0) == 1; }

void LayerFarmPass::setSeasonClaimed(bool claimed) { setStoredInt(kClaimedKey, claimed ? 1 : 0); }

bool LayerFarmPass::isSeasonOver() {
    return currentLevel() > kLevelsPerSeason * farmPassSeason() + kLevelsPerSeason;
}

bool LayerFarmPass::isUnlocked() { return currentLevel() > kUnlockAbove; }

int LayerFarmPass::countCollectableRewards() {
    const int r = farmPassStepsReached(), c = getCollectIndex(), v = getSecondCollectIndex();
    int n = 0;
    for (int i = 0; i < r; ++i) {
        if (i >= c && noramlRewards[i] != -1) ++n;
        if (i >= v && secondRewards[i] != -1) ++n;
    }
    return n;
}

bool LayerFarmPass::hasUncollectedReward() {
    const int r = farmPassStepsReached(), c = getCollectIndex();
    // The second track has an item on every step, so an index behind r is enough. The first track
    // has gaps and must be searched: with c = 1 and r = 2 the one open step holds -1, and the
    // answer is false.
    if (getSecondCollectIndex() < r) return true;
    for (int i = std::max(c, 0); i < r; ++i) {
        if (noramlRewards[i] != -1) return true;
    }
    return false;
}

int LayerFarmPass::stepProgress() {
    if (isSeasonOver()) return kLevelsPerStep;
    const int level = currentLevel();
    const int b = (level - 1) % kLevelsPerStep;
    if (b != 0) return b;
    // On a step's border the remainder is 0 and the count reads full: level 71 gives 10, level 75
    // gives 4. A season's first level, such as 201, gives 0.
    return level % kLevelsPerSeason == 1 ? 0 : kLevelsPerStep;
}

int LayerFarmPass::nextStepLevel() {
    const int level = currentLevel();
    // Rounds up to the ten that ends the running step: 75 - 4 + 9 = 80, and 80 - 9 + 9 = 80 as
    // well.
    return level - (level - 1) % kLevelsPerStep + 9;
}

int LayerFarmPass::stepLevel(int i) { return kLevelsPerSeason * farmPassSeason() + kLevelsPerStep * (i + 1); }

int LayerFarmPass::pointerY(int reached) {
    // Lies 3.5 below the lower edge of the last reached row: one step gives 2201.05, cut to 2201.
    return static_cast<int>(static_cast<float>(reached) * -115.45f + 2320.0f - 3.5f);
}

int LayerFarmPass::collectAll(LayerMultiItems* popup) {
    const int r = farmPassStepsReached(), c = getCollectIndex(), v = getSecondCollectIndex();
    int added = 0;
    // The indices move with the credit, before anything is shown.
    if (v < r) setSecondCollectIndex(r);
    if (c < r) setCollectIndex(r);
    for (int i = 0; i < r; ++i) {
        if (i >= v && secondRewards[i] != -1) {
            popup->addItem(secondRewards[i], 1);
            ++added;
        }
        if (i >= c && noramlRewards[i] != -1) {
            popup->addItem(noramlRewards[i], 1);
            ++added;
        }
    }
    return added;
}

bool LayerFarmPass::advanceSeasonIfClaimed() {
    if (!isSeasonClaimed()) return false;
    // Clearing the flag makes the change happen once per answer; the next close finds it unset and
    // leaves the season alone.
    setSeasonClaimed(false);
    setSeason(farmPassSeason() + 1);
    setCollectIndex(0);
    setSecondCollectIndex(0);
    return true;
}

}  // namespace qb
