/*
 * Builds the mini cup's ticket shop by handing initShop its title row, colour and own ticket
 * product.
 */
#include "events/wheels/layer_mini_cup_shop.h"

#include "events/wheels/layer_mini_cup.h"
#include "home/layer_coins_store.h"

namespace qb {

LayerMiniCupShop* LayerMiniCupShop::create() { return eng::createAndInit<LayerMiniCupShop>(); }

bool LayerMiniCupShop::init() {
    return initShop(349, LayerMiniCup::kColour, LayerCoinsStore::kTicketsMiniCup);
}

}  // namespace qb
