/*
 * Builds the mini cup's help popup from the same body texts as the magic pair's, with its own
 * ticket product.
 */
#include "events/wheels/layer_mini_cup_help.h"

#include "events/wheels/layer_mini_cup.h"
#include "home/layer_coins_store.h"

namespace qb {

LayerMiniCupHelp* LayerMiniCupHelp::create() { return eng::createAndInit<LayerMiniCupHelp>(); }

bool LayerMiniCupHelp::init() {
    return initHelp(503, LayerMiniCup::kColour, LayerCoinsStore::kTicketsMiniCup, {504, 505, 506});
}

}  // namespace qb
