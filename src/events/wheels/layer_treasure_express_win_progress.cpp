#include "events/wheels/layer_treasure_express_win_progress.h"

#include <string>

#include "events/wheels/layer_sale_treasure_express.h"
#include "events/wheels/node_treasure_express_ticket.h"
#include "events/win_panel_text.h"

namespace qb {

LayerTreasureExpressWinProgress* LayerTreasureExpressWinProgress::create() {
    return eng::createAndInit<LayerTreasureExpressWinProgress>();
}

bool LayerTreasureExpressWinProgress::init() {
    if (!eng::Layer::init()) return false;
    LayerSaleTreasureExpress::addTickets(NodeTreasureExpressTicket::count);
    setWinPanelText(this, std::to_string(LayerSaleTreasureExpress::getTickets() % 10) + "/10");
    return true;
}

}  // namespace qb
