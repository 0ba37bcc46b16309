#include "events/boards/layer_shell_win.h"

#include <string>

#include "events/boards/layer_shell_tower.h"
#include "events/win_panel_text.h"

namespace qb {

LayerShellWin* LayerShellWin::create() { return eng::createAndInit<LayerShellWin>(); }

bool LayerShellWin::init() {
    if (!eng::Layer::init()) return false;
    setWinPanelText(this, std::to_string(LayerShellTower::getTickets()) + "/10");
    return true;
}

}  // namespace qb
