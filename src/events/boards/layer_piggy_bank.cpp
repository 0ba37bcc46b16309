#include "events/boards/layer_piggy_bank.h"

#include <algorithm>

#include "core/current_level.h"
#include "core/game_clock.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"

namespace qb {

int LayerPiggyBank::getTimeLeft() {
    if (currentLevel() < kMinLevel) return -1;
    const int end =
        static_cast<int>(eng::KeyValueStore::getInstance()->getDoubleForKey("piggy_endtime", 0.0));
    const int now = getGameSeconds();
    if (end != 0 && now - end <= kCycleSeconds - 1) {
        if (now >= end) return -1;  // resting
        if (end - now <= kCycleSeconds) return end - now;
    }
    // No cycle yet, the rest is over, or the end lies too far ahead (the clock went back): start anew.
    reset();
    return kCycleSeconds;
}

void LayerPiggyBank::reset() {
    setStoredInt("piggy_show", 0);
    setStoredInt("piggy_coins", 0);
    eng::KeyValueStore::getInstance()->setDoubleForKey("piggy_endtime", getGameSeconds() + kCycleSeconds);
    setStoredInt("piggy_buy", 0);
}

int LayerPiggyBank::count() { return std::min(getStoredInt("piggy_coins", 0), fullCoinsCount); }

bool LayerPiggyBank::isBought() { return getStoredInt("piggy_buy", 0) == 1; }

}  // namespace qb
