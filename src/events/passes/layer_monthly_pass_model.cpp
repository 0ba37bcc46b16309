/*
 * Keeps the monthly pass's progress in stored values: a count of finished levels, the month they
 * belong to and one string of collected flags per reward column. The steps reached are derived
 * from the level count and never stored. The two static flag arrays are a working copy, which
 * claim and countCollectableRewards reload before using. rollOver compares the stored month with
 * the clock and clears the pass when they differ, so it has to run before progress is shown.
 */
#include <algorithm>
#include <cstdlib>

#include "core/common_helpers.h"
#include "core/current_level.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "events/passes/layer_monthly_pass.h"
#include "events/passes/layer_multi_items.h"

namespace qb {

namespace {
constexpr const char* kFinishedKey = "monthly_finished_level";
constexpr const char* kMonthKey = "monthly_index";
constexpr const char* kCollectedKey = "monthly_collected";
constexpr const char* kSecondCollectedKey = "monthly_collected_vip";
constexpr int kMonthsPerYear = 12;

std::string storedString(const char* key) {
    return eng::KeyValueStore::getInstance()->getStringForKey(key, "");
}
void storeString(const char* key, const std::string& value) {
    eng::KeyValueStore::getInstance()->setStringForKey(key, value);
}
}  // namespace

using R = LayerMonthlyPass::Reward;

// The index is the step and the pair is item and amount, so claim(0, 4, ...) credits 1500 of item
// 14. A row left out would still compile and leave a default Reward at the end.
const std::array<R, LayerMonthlyPass::kSteps> LayerMonthlyPass::normalRewards = {{
    {14, 1000}, {5, 1}, {6, 1}, {4, 1}, {14, 1500}, {3, 1}, {4, 1}, {5, 1}, {2, 1},  {14, 2000},
    {5, 1},     {6, 1}, {3, 1}, {4, 1}, {14, 2500}, {3, 1}, {4, 1}, {5, 1}, {6, 1},  {14, 3000},
    {5, 1},     {6, 1}, {3, 1}, {4, 1}, {14, 4000}, {0, 1}, {1, 1}, {2, 1}, {15, 1}, {14, 5000},
}};
const std::array<R, LayerMonthlyPass::kSteps> LayerMonthlyPass::secondRewards = {{
    {37, 5}, {0, 5}, {1, 5},   {2, 5},   {14, 20000}, {3, 5}, {4, 5}, {35, 10}, {36, 10}, {14, 20000},
    {5, 5},  {6, 5}, {34, 15}, {33, 15}, {14, 20000}, {3, 5}, {4, 5}, {35, 15}, {36, 15}, {14, 20000},
    {5, 5},  {6, 5}, {34, 35}, {33, 35}, {14, 20000}, {0, 5}, {1, 5}, {2, 5},   {4, 5},   {14, 20000},
}};
std::array<bool, LayerMonthlyPass::kSteps> LayerMonthlyPass::collected{};
std::array<bool, LayerMonthlyPass::kSteps> LayerMonthlyPass::secondCollected{};

void LayerMonthlyPass::addFinishedLevel() {
    if (currentLevel() >= kFirstCountedLevel) setStoredInt(kFinishedKey, getFinishedLevels() + 1);
}

int LayerMonthlyPass::getFinishedLevels() { return std::max(getStoredInt(kFinishedKey, 0), 0); }

// Integer division, so a part-done step does not count. The result can pass kSteps when play goes
// on after the last step, hence the clamps in the callers.
int LayerMonthlyPass::getStepsReached() { return getFinishedLevels() / kLevelsPerStep; }

bool LayerMonthlyPass::isUnlocked() { return currentLevel() > kFirstCountedLevel - 1; }

// One rising index across years: December 2024 gives 24300 and January 2025 gives 24301. It is far
// above 12, so getPassMonth can tell it from a bare month.
int LayerMonthlyPass::currentPassMonth() { return getYear() * kMonthsPerYear + getMonth(); }

int LayerMonthlyPass::getPassMonth() {
    int stored = getStoredInt(kMonthKey, 0);
    // A month alone (1..12) was stored before the year was: it stands for this year's month.
    if (stored >= 1 && stored <= kMonthsPerYear && stored == getMonth()) {
        stored = currentPassMonth();
        setStoredInt(kMonthKey, stored);
    }
    // Zero means no month yet, on a first run or after reset, and the pass takes the current one.
    // A bare month other than the present one is returned as it is, which makes rollOver see a
    // difference.
    if (stored == 0) {
        stored = currentPassMonth();
        setStoredInt(kMonthKey, stored);
    }
    return stored;
}

bool LayerMonthlyPass::rollOver() {
    // The lock is tested first, so no month is stored from here before the pass is unlocked.
    if (!isUnlocked() || getPassMonth() == currentPassMonth()) return false;
    reset();
    return true;
}

void LayerMonthlyPass::reset() {
    setStoredInt(kFinishedKey, 0);
    // Zero makes the next getPassMonth stamp the current month.
    setStoredInt(kMonthKey, 0);
    storeString(kCollectedKey, "");
    storeString(kSecondCollectedKey, "");
    collected.fill(false);
    secondCollected.fill(false);
    // The perks last for one pass, so the whole held count is taken back by adding its negative.
    for (int item = kItemWinCoinsPerk; item <= kItemStarChestPerk; ++item)
        Inventory::addItem(item, -Inventory::getCount(item));
}

std::array<bool, LayerMonthlyPass::kSteps> LayerMonthlyPass::parseFlags(const std::string& stored) {
    std::array<bool, kSteps> flags{};
    const std::vector<std::string> pieces = splitString(stored, "*", false);
    // "1*0*1" marks steps 0 and 2; missing pieces stay false and surplus ones are ignored.
    for (size_t i = 0; i < pieces.size() && i < flags.size(); ++i)
        flags[i] = std::atoi(pieces[i].c_str()) == 1;
    return flags;
}

std::string LayerMonthlyPass::formatFlags(const std::array<bool, kSteps>& flags) {
    std::string s;
    for (size_t i = 0; i < flags.size(); ++i) {
        if (i) s += '*';
        s += flags[i] ? '1' : '0';
    }
    return s;
}

void LayerMonthlyPass::loadCollected() {
    collected = parseFlags(storedString(kCollectedKey));
    secondCollected = parseFlags(storedString(kSecondCollectedKey));
}

// Writes both columns, so the arrays must be loaded before one flag is changed.
void LayerMonthlyPass::saveCollected() {
    storeString(kCollectedKey, formatFlags(collected));
    storeString(kSecondCollectedKey, formatFlags(secondCollected));
}

int LayerMonthlyPass::countCollectableRewards() {
    loadCollected();
    const int r = std::min(getStepsReached(), kSteps);
    int n = 0;
    // With two steps reached and one normal reward taken, this gives 3.
    for (int i = 0; i < r; ++i) n += (collected[i] ? 0 : 1) + (secondCollected[i] ? 0 : 1);
    return n;
}

float LayerMonthlyPass::scrollOffset(int reached) {
    return kRowHeight * static_cast<float>(std::min(reached, kSteps)) - kRowHeight * kSteps;
}

// The popup must not be null or already shown, since a shown popup ignores addItem and the flag
// would be spent.
bool LayerMonthlyPass::claim(int column, int i, LayerMultiItems* popup) {
    if (i < 0 || i >= kSteps || column < 0 || column > 1 || i >= getStepsReached()) return false;
    loadCollected();
    std::array<bool, kSteps>& flags = column == 0 ? collected : secondCollected;
    if (flags[i]) return false;
    // The flag is saved with the credit; the popup's flight only shows the reward.
    flags[i] = true;
    saveCollected();
    const Reward& reward = column == 0 ? normalRewards[i] : secondRewards[i];
    popup->addItem(reward.item, reward.amount);
    return true;
}

}  // namespace qb
