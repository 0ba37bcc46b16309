#include "events/boards/layer_dream_dash_win.h"

#include <string>

#include "events/boards/layer_dream_dash.h"
#include "events/win_panel_text.h"

namespace qb {

int LayerDreamDashWin::startCount = 0;

LayerDreamDashWin* LayerDreamDashWin::create() { return eng::createAndInit<LayerDreamDashWin>(); }

bool LayerDreamDashWin::init() {
    if (!eng::Layer::init()) return false;
    LayerDreamDash::addTickets(startCount);
    const int tickets = LayerDreamDash::getTickets();
    // The dice the tickets will give once the board converts them.
    const int dice = LayerDreamDash::dicePromised();
    setWinPanelText(this, std::to_string(tickets % kTicketsPerBatch) + "/12  dice " + std::to_string(dice));
    return true;
}

}  // namespace qb
