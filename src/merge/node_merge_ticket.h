#pragma once

#include "events/node_event_ticket.h"

namespace qb {

// The in-level merge ticket counter on the HUD.
class NodeMergeTicket : public NodeEventTicket {
  public:
    static NodeMergeTicket* create();
    bool init() override { return true; }
    // Binds the counter to its HUD node (label "Text" under name-table entry 1680).
    void setRootNode(eng::Node* hudNode, eng::Node* hud) { bind(hudNode, hud, 1680); }
    void attachTo(eng::Node* hudNode, eng::Node* hud) { setRootNode(hudNode, hud); }
    // The layout of the ticket that flies to the counter.
    static constexpr int kFlyingTicketEntry = 2305;
    // Counted at once; the ticket and its trail fly from the bubble to the counter, which pops, and
    // its label shows the new count 1/3 s later.
    void flyTickets(eng::Vec2 worldPoint, int n);
    // Merge tickets collected in the running level.
    static int count;

  protected:
    NodeMergeTicket();
};

}  // namespace qb
