#include "events/boards/layer_monopoly.h"

#include <algorithm>

#include "core/user_store.h"
#include "events/event_window.h"

namespace qb {

int LayerMonopoly::getDice() { return getStoredInt("monopoly_dice_count", 3); }

void LayerMonopoly::addDice(int n) { setStoredInt("monopoly_dice_count", std::max(0, getDice() + n)); }

int LayerMonopoly::getTimeLeft() { return eventTimeLeft("monopoly_endTime", kWindowSeconds); }

int LayerMonopoly::getTickets() { return getStoredInt("monopoly_ticket", 0); }

void LayerMonopoly::addTickets(int n) { setStoredInt("monopoly_ticket", getTickets() + n); }

void LayerMonopoly::reset() {
    if (getDice() < 3) setStoredInt("monopoly_dice_count", 3);
}

}  // namespace qb
