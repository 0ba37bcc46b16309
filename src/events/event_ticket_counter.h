#pragma once

#include "events/node_event_ticket.h"

namespace qb {

// The HUD ticket counter of one timed event. Self is the counter's own class, so each counter keeps
// its own count; Event is the event (its time left shows or hides the counter); LabelEntry is the
// name-table entry of the HUD child that holds the label "Text".
template <typename Self, typename Event, int LabelEntry>
class EventTicketCounter : public NodeEventTicket {
  public:
    static Self* create() { return eng::createAndInit<Self>(); }
    bool init() override { return true; }
    // Binds the counter to its HUD node.
    void attachTo(eng::Node* hudNode, eng::Node* hud) { bind(hudNode, hud, LabelEntry); }
    // n tickets fly from a point in world coordinates to the counter, which adds them.
    void flyTickets(eng::Vec2 worldPoint, int n) { addFlownTickets(worldPoint, n); }
    // Tickets of the event collected in the running level (0 while the event does not run).
    static inline int count = 0;

  protected:
    EventTicketCounter() : NodeEventTicket(count, &Event::getTimeLeft) {}
};

}  // namespace qb
