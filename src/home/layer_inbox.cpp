#include "home/layer_inbox.h"

#include "home/stand_in_panel.h"

namespace qb {

LayerInbox* LayerInbox::create() { return eng::createAndInit<LayerInbox>(); }

bool LayerInbox::init() {
    if (!eng::Layer::init()) return false;
    buildClosablePanel(this, [this] { close(); });
    return true;
}

void LayerInbox::close() { removeFromParent(); }

int LayerInbox::getUnreadMailCount() { return 0; }

}  // namespace qb
