#include "events/wheels/layer_mini_cup.h"

#include <algorithm>

#include "core/user_store.h"
#include "events/event_window.h"

namespace qb {

int LayerMiniCup::getTimeLeft() { return eventTimeLeft("monkey_run_endtime", kWindowSeconds); }

int LayerMiniCup::getTickets() { return std::max(0, getStoredInt("monkey_run_ticket", 30)); }

void LayerMiniCup::addTickets(int n) { setStoredInt("monkey_run_ticket", std::max(0, getTickets() + n)); }

}  // namespace qb
