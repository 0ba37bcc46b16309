/*
 * Keeps the progress of the build in the key-value store and decides which items the current stage
 * still takes. A hand-in loads the stage's flags, has the caller remove the item, then saves the
 * flag and posts a notification; once every position is flagged, claimReward() pays and moves the
 * index. The queries and hand-ins share the static array finished, which each load overwrites, so
 * its content belongs to whichever stage was read last.
 */
#include <algorithm>
#include <string>

#include "core/common_helpers.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/notification_center.h"
#include "merge/layer_merge_build.h"

namespace qb {

namespace {

constexpr const char* kKeyIndex = "merge_build_index";
constexpr const char* kKeyAll = "merge_build_all";
// Matches the lowest level in buildItems; lower levels are turned away before the store is read.
constexpr int kMinLevel = 5;

std::string flagsKey(int stage) { return "merge_build_finished" + std::to_string(stage); }

}  // namespace

// Each count must equal the length of the stage's list in buildItems and stay within kMaxItems:
// handIn() checks a position against the count and then indexes the list with it.
const std::array<int, LayerMergeBuild::kStages> LayerMergeBuild::counts = {13, 15, 20, 23, 29};
const std::array<int, LayerMergeBuild::kStages> LayerMergeBuild::rewardCoins = {10000, 20000, 35000, 70000,
                                                                                1000000};
// A position here is also the index of its saved flag, so reordering a list would attach stored
// hand-ins to other items. No pair repeats within a stage, so an item matches at most one
// position.
const std::array<std::vector<std::pair<int, int>>, LayerMergeBuild::kStages> LayerMergeBuild::buildItems = {{
    {{1, 5}, {1, 7}, {3, 6}, {3, 7}, {3, 8}, {3, 9}, {4, 6}, {4, 7}, {4, 8}, {5, 5}, {5, 6}, {5, 8}, {5, 9}},
    {{6, 5},
     {5, 11},
     {6, 8},
     {6, 10},
     {2, 5},
     {2, 7},
     {2, 8},
     {3, 7},
     {3, 9},
     {3, 10},
     {5, 9},
     {4, 6},
     {4, 10},
     {1, 6},
     {1, 7}},
    {{6, 9},  {10, 8},  {6, 5}, {3, 7}, {6, 7}, {6, 11}, {2, 6}, {2, 8}, {3, 5},  {10, 6},
     {10, 9}, {10, 13}, {5, 5}, {5, 7}, {4, 5}, {4, 8},  {1, 6}, {9, 7}, {9, 10}, {9, 9}},
    {{6, 7},   {4, 5}, {6, 9}, {12, 10}, {5, 6},  {6, 12}, {2, 8}, {10, 10},
     {3, 5},   {2, 6}, {3, 8}, {10, 5},  {10, 6}, {10, 7}, {5, 9}, {12, 8},
     {12, 14}, {4, 9}, {1, 7}, {9, 8},   {9, 11}, {11, 7}, {11, 9}},
    {{13, 9}, {13, 12}, {14, 8}, {14, 12}, {14, 13}, {6, 7},  {3, 5},   {14, 14}, {14, 16}, {6, 6},
     {2, 7},  {3, 8},   {10, 8}, {5, 10},  {5, 11},  {12, 7}, {12, 9},  {12, 11}, {13, 8},  {4, 5},
     {4, 9},  {4, 10},  {1, 6},  {9, 11},  {9, 9},   {11, 6}, {13, 10}, {13, 13}, {13, 15}},
}};

std::array<bool, LayerMergeBuild::kMaxItems> LayerMergeBuild::finished = {};

// The clamp keeps table lookups in range whatever is stored: a stored 9 reads as stage 4.
int LayerMergeBuild::index() { return std::clamp(getStoredInt(kKeyIndex, 0), 0, kStages - 1); }

int LayerMergeBuild::getUnlockedTypeCount() {
    static constexpr int kTypesByStage[kStages] = {8, 10, 12, 14, 14};
    return kTypesByStage[index()];
}

void LayerMergeBuild::loadFinished(int stage) {
    // Cleared first, so positions without a stored piece count as not handed in: "1*0*1" sets
    // positions 0 and 2 and leaves the other 27 false.
    finished.fill(false);
    if (stage < 0 || stage >= kStages) return;
    const std::string text = eng::KeyValueStore::getInstance()->getStringForKey(flagsKey(stage), "");
    // A damaged value is reported but still parsed; pieces other than "1" read as false.
    if (!isStoredNumberList(text)) reportDamagedValue(flagsKey(stage));
    const std::vector<std::string> pieces = splitString(text, "*", false);
    for (size_t i = 0; i < pieces.size() && i < finished.size(); ++i) finished[i] = pieces[i] == "1";
}

void LayerMergeBuild::saveFinished(int stage) {
    if (stage < 0 || stage >= kStages) return;
    std::string text;
    // Writes all 29 flags even for a shorter stage; stage 0 uses the first 13.
    for (size_t i = 0; i < finished.size(); ++i)
        text += std::string(i ? "*" : "") + (finished[i] ? "1" : "0");
    eng::KeyValueStore::getInstance()->setStringForKey(flagsKey(stage), text);
}

int LayerMergeBuild::countFinished(int stage) {
    if (stage < 0 || stage >= kStages) return 0;
    loadFinished(stage);
    // Flags past the stage's own count are ignored, so they cannot complete it.
    return static_cast<int>(std::count(finished.begin(), finished.begin() + counts[stage], true));
}

int LayerMergeBuild::openPosition(int type, int level) {
    if (level < kMinLevel) return -1;
    const int stage = index();
    loadFinished(stage);
    const std::vector<std::pair<int, int>>& items = buildItems[stage];
    // At stage 0, (3, 7) gives position 3 until that flag is set, then -1.
    for (size_t j = 0; j < items.size(); ++j)
        if (items[j] == std::make_pair(type, level) && !finished[j]) return static_cast<int>(j);
    return -1;
}

bool LayerMergeBuild::canBuild(int type, int level) { return openPosition(type, level) >= 0; }

bool LayerMergeBuild::handIn(int position, const std::function<bool(int, int)>& take) {
    const int stage = index();
    if (position < 0 || position >= counts[stage]) return false;
    loadFinished(stage);
    if (finished[position]) return false;
    const auto [type, level] = buildItems[stage][position];
    // Flagged only once the item is really gone from the board or the storage.
    if (!take || !take(type, level)) return false;
    // Loaded again because take() is the caller's code and may have reached a method that refilled
    // finished; saving without this could write another state over the stage.
    loadFinished(stage);
    finished[position] = true;
    saveFinished(stage);
    // Posted after the save, so observers that read the store see the new flag.
    eng::NotificationCenter::getInstance()->postNotification(kItemFinished);
    return true;
}

bool LayerMergeBuild::rewardWaiting() {
    const int stage = index();
    if (!isStageComplete(stage)) return false;
    // Earlier stages need no claimed mark, since claiming moves the index off them; the last stage
    // stays current and relies on the stored one.
    return stage < kStages - 1 || getStoredInt(kKeyAll, 0) == 0;
}

int LayerMergeBuild::claimReward() {
    if (!rewardWaiting()) return 0;
    const int stage = index();
    const int coins = rewardCoins[stage];
    ItemCoins::addCoins(coins);
    // Stage 3 pays 70000 and moves to 4; stage 4 pays 1000000 and sets the mark, after which
    // rewardWaiting() is false and another call returns 0.
    if (stage < kStages - 1)
        setStoredInt(kKeyIndex, stage + 1);
    else
        setStoredInt(kKeyAll, 1);
    eng::NotificationCenter::getInstance()->postNotification(kItemFinished);
    return coins;
}

void LayerMergeBuild::reset() {
    setStoredInt(kKeyAll, 0);
    setStoredInt(kKeyIndex, 0);
    for (int i = 0; i < kStages; ++i) eng::KeyValueStore::getInstance()->setStringForKey(flagsKey(i), "");
}

}  // namespace qb
