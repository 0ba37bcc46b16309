/*
 * Builds the mini cup's restart popup, whose callback stores the restarted run before the map
 * refreshes, so the redraw sees stage 1.
 */
#include "events/wheels/layer_mini_cup_restart.h"

#include "events/wheels/layer_mini_cup.h"

namespace qb {

LayerMiniCupRestart* LayerMiniCupRestart::create() { return eng::createAndInit<LayerMiniCupRestart>(); }

bool LayerMiniCupRestart::init() {
    return initRestart(349, 352, 353, LayerMiniCup::kColour, [this] {
        LayerMiniCup::restartRun();
        if (eng::Node* parent = getParent()) {
            if (auto* map = dynamic_cast<LayerMiniCup*>(parent->getChildByName(LayerMiniCup::kName)))
                map->refresh();
        }
    });
}

}  // namespace qb
