/*
 * Describes four events to the board as ticket sources, each pairing a bubble overlay with a test
 * of whether the event runs and a function that sends tickets to the HUD. The two templates supply
 * that test and function for each event and counter class.
 */
#include "events/event_ticket_sources.h"

#include <cstdlib>

#include "board/ticket_sources.h"
#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/layer_sale_treasure_express.h"
#include "events/wheels/layer_wish_wheel.h"
#include "events/wheels/node_magic_pair_ticket.h"
#include "events/wheels/node_treasure_express_ticket.h"
#include "events/wheels/node_wish_wheel_ticket.h"
#include "merge/node_merge_ticket.h"
#include "merge/scene_merge.h"

namespace qb {

namespace {

// The HUD's counter of one event; the counters add themselves to the HUD.
template <typename Counter>
void flyToCounter(eng::Node* hud, eng::Vec2 worldPoint) {
    if (!hud) return;
    // The counter is recognised by its class, not its name, and the first match takes the tickets.
    // If the HUD has none, nothing is counted.
    for (eng::Node* child : hud->getChildren()) {
        if (auto* counter = dynamic_cast<Counter*>(child)) {
            // The remainder is 0 to 4, so one call gives 1 to 5 tickets.
            counter->flyTickets(worldPoint, 1 + static_cast<int>(lrand48() % 5));
            return;
        }
    }
}

template <typename Event, typename Counter>
TicketSource source(BubbleType overlay, int layoutEntry, const char* childName) {
    // The event is a template argument, so the test needs no captures and reads the time left
    // afresh on each call.
    return TicketSource{overlay, layoutEntry, childName, [] { return Event::getTimeLeft() >= 1; },
                        &flyToCounter<Counter>};
}

}  // namespace

void registerEventTicketSources() {
    registerTicketSource(source<LayerMagicPair, NodeMagicPairTicket>(kOverlayTicketMagicPair, 2140,
                                                                     "NodeCardMaigcPairTicket"));
    registerTicketSource(
        source<SceneMerge, NodeMergeTicket>(kOverlayTicketMerge, 2141, "NodeCardMergeTicket"));
    registerTicketSource(source<LayerWishWheel, NodeWishWheelTicket>(kOverlayTicketWishWheel, 2142,
                                                                     "NodeWishWheelCardTicket"));
    registerTicketSource(source<LayerSaleTreasureExpress, NodeTreasureExpressTicket>(
        kOverlayTicketTreasureExpress, 2143, "NodeTreasureExpressCardTicket"));
}

}  // namespace qb
