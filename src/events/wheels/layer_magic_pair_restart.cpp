/*
 * Builds the magic pair's restart popup, whose callback resets the event first and only then
 * refreshes the map behind it.
 */
#include "events/wheels/layer_magic_pair_restart.h"

#include "events/wheels/layer_magic_pair.h"

namespace qb {

LayerMagicPairRestart* LayerMagicPairRestart::create() { return eng::createAndInit<LayerMagicPairRestart>(); }

bool LayerMagicPairRestart::init() {
    return initRestart(499, 509, 510, LayerMagicPair::kColour, [this] {
        LayerMagicPair::reset();
        if (eng::Node* parent = getParent()) {
            // A missing child casts to null, so without a map only the reset happens.
            if (auto* map = dynamic_cast<LayerMagicPair*>(parent->getChildByName(LayerMagicPair::kName)))
                map->refresh();
        }
    });
}

}  // namespace qb
