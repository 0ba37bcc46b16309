#include "merge/layer_merge_ticket_win.h"

#include <algorithm>
#include <string>

#include "core/user_store.h"
#include "events/win_panel_text.h"
#include "merge/node_merge_ticket.h"

namespace qb {

LayerMergeTicketWin* LayerMergeTicketWin::create() { return eng::createAndInit<LayerMergeTicketWin>(); }

int LayerMergeTicketWin::tickets() { return std::max(0, getStoredInt("merge_ticket", 0)); }

bool LayerMergeTicketWin::init() {
    if (!eng::Layer::init()) return false;
    setStoredInt("merge_ticket", tickets() + NodeMergeTicket::count);
    const int t = tickets();
    setWinPanelText(
        this, std::to_string(t % kTicketsPerChest) + "/15  chests " + std::to_string(t / kTicketsPerChest));
    return true;
}

}  // namespace qb
