/*
 * Builds the magic pair's ticket shop by handing initShop its title row, colour and the event's
 * ticket product.
 */
#include "events/wheels/layer_magic_pair_shop.h"

#include "events/wheels/layer_magic_pair.h"
#include "home/layer_coins_store.h"

namespace qb {

LayerMagicPairShop* LayerMagicPairShop::create() { return eng::createAndInit<LayerMagicPairShop>(); }

bool LayerMagicPairShop::init() {
    return initShop(499, LayerMagicPair::kColour, LayerCoinsStore::kTicketsMagicPair);
}

}  // namespace qb
