#include "events/boards/layer_tournament.h"

#include "core/current_level.h"
#include "core/game_clock.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "events/event_window.h"

namespace qb {

int LayerTournament::getTimeLeft() { return eventTimeLeft("tournament_endtime", kWindowSeconds); }

int LayerTournament::getUserStars() { return getStoredInt("tournament_user_star", 0); }

void LayerTournament::addUserStars(int stars) {
    if (getTimeLeft() >= 1) setStoredInt("tournament_user_star", getUserStars() + stars);
}

bool LayerTournament::checkStart() {
    if (currentLevel() < 31) return false;
    const int end =
        static_cast<int>(eng::KeyValueStore::getInstance()->getDoubleForKey("tournament_endtime", 0));
    const int now = getGameSeconds();
    if (end != 0 && now - end < kWindowSeconds && end - now <= kWindowSeconds) return false;
    return true;
}

void LayerTournament::reset() {
    setStoredInt("tournament_showed", 0);
    setStoredInt("tournament_idx", getStoredInt("tournament_idx", 0) + 1);
    setStoredInt("tournament_user_star", 0);
    eng::KeyValueStore::getInstance()->setDoubleForKey(
        "tournament_endtime", static_cast<double>(getGameSeconds() + kWindowSeconds));
}

}  // namespace qb
