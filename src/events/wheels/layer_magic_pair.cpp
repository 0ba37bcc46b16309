#include "events/wheels/layer_magic_pair.h"

#include <algorithm>

#include "core/user_store.h"
#include "events/event_window.h"

namespace qb {

int LayerMagicPair::getTimeLeft() { return eventTimeLeft("magicpair_run_endtime", kWindowSeconds); }

int LayerMagicPair::getTickets() { return std::max(0, getStoredInt("magicpair_run_ticket", 30)); }

void LayerMagicPair::addTickets(int n) {
    setStoredInt("magicpair_run_ticket", std::max(0, getTickets() + n));
}

}  // namespace qb
