#include "merge/layer_merge_ticket_win.h"

#include <algorithm>
#include <string>

#include "eng/action/actions.h"
#include "eng/ui/text.h"
#include "events/win_panel_text.h"
#include "merge/item_blue_chest.h"
#include "merge/node_merge_ticket.h"

namespace qb {

LayerMergeTicketWin* LayerMergeTicketWin::create() { return eng::createAndInit<LayerMergeTicketWin>(); }

int LayerMergeTicketWin::tickets() { return ItemBlueChest::ticket(); }

double LayerMergeTicketWin::percentOf(int t) { return (t % kTicketsPerChest) * 100.0 / kTicketsPerChest; }

int LayerMergeTicketWin::badgeOf(int t) { return t / kTicketsPerChest + ItemBlueChest::count(0); }

bool LayerMergeTicketWin::init() {
    if (!eng::Layer::init()) return false;
    const int t0 = tickets();
    drawTexts(t0);
    ItemBlueChest::addTickets(NodeMergeTicket::count);
    const int t1 = tickets();
    if (textsChange(t0, t1)) {
        // The texts follow the bar once it has filled (about a second after the panel shows).
        runAction(eng::Sequence::create(eng::DelayTime::create(0.78333 + 1.0),
                                        eng::CallFunc::create([this, t1] { drawTexts(t1); })));
    }
    return true;
}

void LayerMergeTicketWin::show() { setVisible(true); }

void LayerMergeTicketWin::drawTexts(int t) {
    const int badge = badgeOf(t);
    std::string text = std::to_string(t % kTicketsPerChest) + "/" + std::to_string(kTicketsPerChest);
    if (badge > 0) text += "   x" + std::to_string(badge);
    setWinPanelText(this, text);
}

}  // namespace qb
