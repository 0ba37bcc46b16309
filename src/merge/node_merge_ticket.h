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
    // n tickets fly from a point in world coordinates to the counter, which adds them.
    void flyTickets(eng::Vec2 worldPoint, int n) { addFlownTickets(worldPoint, n); }
    // Merge tickets collected in the running level.
    static int count;

  protected:
    NodeMergeTicket();
};

}  // namespace qb
