#include "events/wheels/layer_wish_wheel_win_progress.h"

#include <string>

#include "events/wheels/layer_wish_wheel.h"
#include "events/wheels/node_wish_wheel_ticket.h"
#include "events/win_panel_text.h"

namespace qb {

LayerWishWheelWinProgress* LayerWishWheelWinProgress::create() {
    return eng::createAndInit<LayerWishWheelWinProgress>();
}

bool LayerWishWheelWinProgress::init() {
    if (!eng::Layer::init()) return false;
    LayerWishWheel::addTickets(NodeWishWheelTicket::count);
    setWinPanelText(this, std::to_string(LayerWishWheel::getTickets() % 10) + "/10");
    return true;
}

}  // namespace qb
