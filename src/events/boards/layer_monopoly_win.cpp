#include "events/boards/layer_monopoly_win.h"

#include <string>

#include "events/boards/layer_monopoly.h"
#include "events/win_panel_text.h"

namespace qb {

LayerMonopolyWin* LayerMonopolyWin::create(int stars) { return eng::createAndInit<LayerMonopolyWin>(stars); }

bool LayerMonopolyWin::init(int stars) {
    if (!eng::Layer::init()) return false;
    LayerMonopoly::addTickets(stars);
    const int tickets = LayerMonopoly::getTickets();
    setWinPanelText(this, std::to_string(tickets % kTicketsPerDie) + "/12  dice " +
                              std::to_string(LayerMonopoly::getDice() + tickets / kTicketsPerDie));
    return true;
}

}  // namespace qb
