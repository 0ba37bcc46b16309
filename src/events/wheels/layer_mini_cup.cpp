/*
 * Keeps the mini cup's stored run and opens its map. The statics write level, tickets, end time
 * and restart count under the event's own keys, while init gives the shared map code a table of
 * functions to read and change that state. The help, shop and restart popups come from the
 * overrides below.
 */
#include "events/wheels/layer_mini_cup.h"

#include "eng/io/key_value_store.h"
#include "events/wheels/layer_mini_cup_help.h"
#include "events/wheels/layer_mini_cup_restart.h"
#include "events/wheels/layer_mini_cup_shop.h"
#include "home/layer_coins_store.h"

namespace qb {

void LayerMiniCup::reset() {
    setStoredInt(kLevelKey, 1);
    setStoredInt(kTicketKey, kDefaultTickets);
    eng::KeyValueStore::getInstance()->setDoubleForKey(kEndTimeKey, getGameSeconds() + kWindowSeconds);
    setStoredInt(kRestartTimesKey, 0);
    setLevelFinished(false);
}

// Unlike reset, this leaves the tickets and the end time alone and counts the restart, so a count
// of 0 becomes 1.
void LayerMiniCup::restartRun() {
    setStoredInt(kLevelKey, 1);
    setLevelFinished(false);
    setStoredInt(kRestartTimesKey, getStoredInt(kRestartTimesKey, 0) + 1);
}

LayerMiniCup* LayerMiniCup::create() { return eng::createAndInit<LayerMiniCup>(); }

bool LayerMiniCup::init() {
    // The flag is cleared here, so a request to open the map again is used up by the map it opens.
    setRestart(false);
    markShown();
    const Rules rules{&getLevel,   &isLevelFinished, &hasEnoughTickets, &getLevelCost,
                      &getTickets, &addTickets,      &getTimeLeft,      &completeLevel};
    const Look look{349,  350, 351, 367, 0x450a0a, kColour, 0xc1121f, LayerCoinsStore::kTicketsMiniCup,
                    true, true};
    return initMap(rules, look);
}

eng::Node* LayerMiniCup::createHelp() { return LayerMiniCupHelp::create(); }
eng::Node* LayerMiniCup::createShop() { return LayerMiniCupShop::create(); }
eng::Node* LayerMiniCup::createRestart() { return LayerMiniCupRestart::create(); }
// The two events share the help's and the shop's child names.
const char* LayerMiniCup::helpName() const { return "LayerMagicPairHelp"; }
const char* LayerMiniCup::shopName() const { return "LayerMagicPairShop"; }
const char* LayerMiniCup::restartName() const { return LayerMiniCupRestart::kName; }

}  // namespace qb
