#include "events/boards/layer_tournament.h"

#include "core/user_store.h"
#include "events/event_window.h"

namespace qb {

int LayerTournament::getTimeLeft() { return eventTimeLeft("tournament_endtime", kWindowSeconds); }

int LayerTournament::getUserStars() { return getStoredInt("tournament_user_star", 0); }

void LayerTournament::addUserStars(int stars) {
    if (getTimeLeft() >= 1) setStoredInt("tournament_user_star", getUserStars() + stars);
}

}  // namespace qb
