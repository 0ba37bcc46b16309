/*
 * Sets up the mini cup's panel on the level-won screen by passing initPanel the event's ticket
 * functions and its ticket counter.
 */
#include "events/wheels/layer_mini_cup_win_progress.h"

#include "events/wheels/layer_mini_cup.h"
#include "events/wheels/node_mini_cup_ticket.h"

namespace qb {

LayerMiniCupWinProgress* LayerMiniCupWinProgress::create() {
    return eng::createAndInit<LayerMiniCupWinProgress>();
}

bool LayerMiniCupWinProgress::init() {
    return initPanel(Event{349, 0x7f1d1d, &LayerMiniCup::planTickets, &LayerMiniCup::hasEnoughTickets,
                           &LayerMiniCup::addTickets, NodeMiniCupTicket::count});
}

}  // namespace qb
