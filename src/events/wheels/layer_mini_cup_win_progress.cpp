#include "events/wheels/layer_mini_cup_win_progress.h"

#include <string>

#include "events/wheels/layer_mini_cup.h"
#include "events/wheels/node_mini_cup_ticket.h"
#include "events/win_panel_text.h"

namespace qb {

LayerMiniCupWinProgress* LayerMiniCupWinProgress::create() {
    return eng::createAndInit<LayerMiniCupWinProgress>();
}

bool LayerMiniCupWinProgress::init() {
    if (!eng::Layer::init()) return false;
    LayerMiniCup::addTickets(NodeMiniCupTicket::count);
    setWinPanelText(this, std::to_string(LayerMiniCup::getTickets()));
    return true;
}

}  // namespace qb
