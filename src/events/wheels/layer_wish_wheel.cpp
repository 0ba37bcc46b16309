#include "events/wheels/layer_wish_wheel.h"

#include <algorithm>

#include "core/user_store.h"
#include "events/event_window.h"

namespace qb {

int LayerWishWheel::getTimeLeft() { return eventTimeLeft("wish_wheel_endtime", kWindowSeconds); }

int LayerWishWheel::getTickets() { return std::max(0, getStoredInt("wwt", 10)); }

void LayerWishWheel::addTickets(int n) { setStoredInt("wwt", std::max(0, getTickets() + n)); }

}  // namespace qb
