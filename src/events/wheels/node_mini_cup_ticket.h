#pragma once

#include "events/node_event_ticket.h"

namespace qb {

// The in-level ticket counter of the event on the HUD.
class NodeMiniCupTicket : public NodeEventTicket {
  public:
    static NodeMiniCupTicket* create();
    bool init() override { return true; }
    // Binds the counter to its HUD node (label "Text" under name-table entry 965).
    void attachTo(eng::Node* hudNode, eng::Node* hud) { bind(hudNode, hud, 965); }
    // Tickets of the event collected in the running level (0 while the event does not run).
    static int count;

  private:
    NodeMiniCupTicket();
};

}  // namespace qb
