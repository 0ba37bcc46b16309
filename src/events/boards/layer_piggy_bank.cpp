/*
 * Keeps the piggy bank's cycle, savings and purchase state entirely in the key-value store, so
 * these static methods work without a popup. getTimeLeft is more than a query: when no valid cycle
 * is stored it calls reset, which empties the savings. breakOpen pays the savings and leaves a
 * separate debt that pendingOpenCoins reads and collectOpen clears.
 */
#include "events/boards/layer_piggy_bank.h"

#include <algorithm>

#include "core/current_level.h"
#include "core/game_clock.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/notification_center.h"

namespace qb {

int LayerPiggyBank::getTimeLeft() {
    if (currentLevel() < kMinLevel) return -1;
    const int end = getStoredTime("piggy_endtime");
    const int now = getGameSeconds();
    // The stored end splits time in two: up to it the cycle runs, and for the next 518,399 seconds
    // the piggy rests. One second later this test fails and a new cycle starts.
    if (end != 0 && now - end <= kCycleSeconds - 1) {
        if (now >= end) return -1;  // resting
        if (end - now <= kCycleSeconds) return end - now;
    }
    // No cycle yet, the rest is over, or the end lies too far ahead (the clock went back): start anew.
    reset();
    return kCycleSeconds;
}

// The debt in "piggy_open_coins" is left alone, so a broken piggy not yet collected outlives the
// cycle it was bought in.
void LayerPiggyBank::reset() {
    setStoredInt("piggy_show", 0);
    setStoredInt("piggy_coins", 0);
    eng::KeyValueStore::getInstance()->setDoubleForKey("piggy_endtime", getGameSeconds() + kCycleSeconds);
    setStoredInt("piggy_buy", 0);
}

int LayerPiggyBank::count() { return std::clamp(getStoredInt("piggy_coins", 0), 0, fullCoinsCount); }

void LayerPiggyBank::addCoins(int n) {
    // The sum starts from the capped count: 64,000 + 3,500 stores 67,500 and reads as 65,000, and
    // the next drop builds on 65,000.
    setStoredInt("piggy_coins", std::max(0, count() + n));
    eng::NotificationCenter::getInstance()->postNotification(kCountChanged);
}

bool LayerPiggyBank::isBought() { return getStoredInt("piggy_buy", 0) == 1; }

void LayerPiggyBank::setBought() { setStoredInt("piggy_buy", 1); }

bool LayerPiggyBank::canAutoShow() {
    // This must come before the stage is read, because it may start a new cycle and set the stage
    // back to 0.
    const int left = getTimeLeft();
    const bool open = !isBought();
    switch (getStoredInt("piggy_show", 0)) {
        case 0:
            return left >= 1;
        case 1:
            return count() >= openCoinsCount && left > 0 && open;
        case 2:
            return count() >= fullCoinsCount && left > 0 && open;
        case 3:
            return left >= 1 && left <= kLastDaySeconds && open;
        default:
            return false;
    }
}

void LayerPiggyBank::markShown() { setStoredInt("piggy_show", getStoredInt("piggy_show", 0) + 1); }

int LayerPiggyBank::breakOpen() {
    // A purchase credited twice in one cycle pays once; the second call returns 0 and leaves the
    // debt as it is.
    if (isBought()) return 0;
    const int coins = count();
    // One step: the coins, the closed piggy and the debt of its picture are written together.
    ItemCoins::addCoins(coins);
    setBought();
    setStoredInt("piggy_open_coins", coins);
    return coins;
}

int LayerPiggyBank::pendingOpenCoins() { return std::max(0, getStoredInt("piggy_open_coins", 0)); }

void LayerPiggyBank::collectOpen() { setStoredInt("piggy_open_coins", 0); }

}  // namespace qb
