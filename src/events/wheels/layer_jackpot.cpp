#include "events/wheels/layer_jackpot.h"

#include <algorithm>

#include "core/user_store.h"
#include "events/event_window.h"

namespace qb {

void LayerJackpot::addBalls(int n) { setStoredInt("dropFreeCount", getBalls() + n); }

int LayerJackpot::getBalls() { return getStoredInt("dropFreeCount", 0); }

int LayerJackpot::getTimeLeft() { return eventTimeLeft("jackpot_endTime", kWindowSeconds); }

int LayerJackpot::getTickets() { return std::min(getStoredInt("jackpot_ticket", 0), kMaxTickets); }

void LayerJackpot::addTickets(int n) {
    setStoredInt("jackpot_ticket", getStoredInt("jackpot_ticket", 0) + n);
}

}  // namespace qb
