#include "events/boards/layer_shell_tower.h"

#include <algorithm>

#include "core/user_store.h"
#include "events/event_window.h"

namespace qb {

int LayerShellTower::getTimeLeft() { return eventTimeLeft("shell_endTime", kWindowSeconds); }

int LayerShellTower::getTickets() { return std::min(getStoredInt("shell_ticket", 10), kMaxTickets); }

void LayerShellTower::addTickets(int n) {
    setStoredInt("shell_ticket", getStoredInt("shell_ticket", 10) + n);
}

void LayerShellTower::reset() { setStoredInt("shell_ticket", 0); }

}  // namespace qb
