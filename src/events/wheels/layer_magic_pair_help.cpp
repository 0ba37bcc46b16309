/*
 * Builds the magic pair's help popup by handing initHelp its text rows, colour and the event's own
 * ticket product.
 */
#include "events/wheels/layer_magic_pair_help.h"

#include "events/wheels/layer_magic_pair.h"
#include "home/layer_coins_store.h"

namespace qb {

LayerMagicPairHelp* LayerMagicPairHelp::create() { return eng::createAndInit<LayerMagicPairHelp>(); }

bool LayerMagicPairHelp::init() {
    return initHelp(503, LayerMagicPair::kColour, LayerCoinsStore::kTicketsMagicPair, {504, 505, 506});
}

}  // namespace qb
