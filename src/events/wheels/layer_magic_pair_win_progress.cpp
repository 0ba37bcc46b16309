#include "events/wheels/layer_magic_pair_win_progress.h"

#include <string>

#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/node_magic_pair_ticket.h"
#include "events/win_panel_text.h"

namespace qb {

LayerMagicPairWinProgress* LayerMagicPairWinProgress::create() {
    return eng::createAndInit<LayerMagicPairWinProgress>();
}

bool LayerMagicPairWinProgress::init() {
    if (!eng::Layer::init()) return false;
    LayerMagicPair::addTickets(NodeMagicPairTicket::count);
    setWinPanelText(this, std::to_string(LayerMagicPair::getTickets()));
    return true;
}

}  // namespace qb
