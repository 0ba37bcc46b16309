/*
 * Fits the shared ticket map to this event: init passes it the stored rules as function pointers
 * together with the look, and the overrides supply the board, the popups and the names they go by.
 */
#include "events/wheels/layer_magic_pair.h"

#include "events/wheels/layer_magic_pair_board.h"
#include "events/wheels/layer_magic_pair_help.h"
#include "events/wheels/layer_magic_pair_restart.h"
#include "events/wheels/layer_magic_pair_shop.h"
#include "home/layer_coins_store.h"

namespace qb {

LayerMagicPair* LayerMagicPair::create() { return eng::createAndInit<LayerMagicPair>(); }

bool LayerMagicPair::init() {
    // Both lists are filled by position, so their order has to match the fields of Rules and Look.
    const Rules rules{&getLevel,   &isLevelFinished, &hasEnoughTickets, &getLevelCost,
                      &getTickets, &addTickets,      &getTimeLeft,      &completeLevel};
    const Look look{499,   507,  508, 515, 0x3c096c, kColour, 0x9d0208, LayerCoinsStore::kTicketsMagicPair,
                    false, false};
    return initMap(rules, look);
}

void LayerMagicPair::onLevelPaid(eng::Node* parent) {
    // The board's init can fail when its cards cannot be dealt; with no board made, nothing is
    // added to the parent.
    if (LayerMagicPairBoard* board = LayerMagicPairBoard::create())
        parent->addChild(board, getLocalZOrder(), LayerMagicPairBoard::kName);
}

eng::Node* LayerMagicPair::createHelp() { return LayerMagicPairHelp::create(); }
eng::Node* LayerMagicPair::createShop() { return LayerMagicPairShop::create(); }
eng::Node* LayerMagicPair::createRestart() { return LayerMagicPairRestart::create(); }
const char* LayerMagicPair::helpName() const { return LayerMagicPairHelp::kName; }
const char* LayerMagicPair::shopName() const { return LayerMagicPairShop::kName; }
const char* LayerMagicPair::restartName() const { return LayerMagicPairRestart::kName; }

}  // namespace qb
