#include "events/boards/layer_dream_dash.h"

#include <algorithm>

#include "core/user_store.h"
#include "eng/runtime/notification_center.h"
#include "events/event_window.h"

namespace qb {

int LayerDreamDash::getDice() { return getStoredInt("dice_count", 3); }

void LayerDreamDash::addDice(int n) {
    setStoredInt("dice_count", std::max(0, getDice() + n));
    eng::NotificationCenter::getInstance()->postNotification(kDiceChanged);
}

int LayerDreamDash::getTimeLeft() { return eventTimeLeft("dream_endTime", kWindowSeconds); }

int LayerDreamDash::getTickets() { return getStoredInt("dream_ticket", 0); }

void LayerDreamDash::addTickets(int n) { setStoredInt("dream_ticket", getTickets() + n); }

void LayerDreamDash::reset() {
    setStoredInt("dice_count", 3);
    setStoredInt("dream_ticket", 0);
}

}  // namespace qb
