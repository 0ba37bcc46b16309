#include "events/wheels/layer_mini_cup.h"

#include "eng/io/key_value_store.h"

namespace qb {

void LayerMiniCup::reset() {
    setStoredInt(kLevelKey, 1);
    setStoredInt(kTicketKey, kDefaultTickets);
    eng::KeyValueStore::getInstance()->setDoubleForKey(kEndTimeKey, getGameSeconds() + kWindowSeconds);
    setStoredInt(kRestartTimesKey, 0);
    setLevelFinished(false);
}

void LayerMiniCup::restartRun() {
    setStoredInt(kLevelKey, 1);
    setLevelFinished(false);
    setStoredInt(kRestartTimesKey, getStoredInt(kRestartTimesKey, 0) + 1);
}

}  // namespace qb
