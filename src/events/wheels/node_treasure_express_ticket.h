#pragma once

#include "events/node_event_ticket.h"

namespace qb {

// The in-level ticket counter of the event on the HUD.
class NodeTreasureExpressTicket : public NodeEventTicket {
  public:
    static NodeTreasureExpressTicket* create();
    bool init() override { return true; }
    // Binds the counter to its HUD node (label "Text" under name-table entry 1680).
    void attachTo(eng::Node* hudNode, eng::Node* hud) { bind(hudNode, hud, 1680); }
    // n tickets fly from a point in world coordinates to the counter, which adds them.
    void flyTickets(eng::Vec2 worldPoint, int n) { addFlownTickets(worldPoint, n); }
    // Tickets of the event collected in the running level (0 while the event does not run).
    static int count;

  private:
    NodeTreasureExpressTicket();
};

}  // namespace qb
