#pragma once

#include <functional>
#include <vector>

#include "board/bubble_type.h"
#include "eng/base/geometry.h"

namespace eng {
class Node;
}  // namespace eng

namespace qb {

// An event whose tickets ride on bubbles: the overlay kind that marks a ticket bubble, the layout of
// the ticket drawn on it, and whether the event runs now. The events register theirs at start-up;
// the board places tickets of the running ones and reports each popped ticket to its screen.
struct TicketSource {
    BubbleType overlay = 0;
    int layoutEntry = 0;         // name-table entry of the ticket's layout
    const char* childName = "";  // the ticket node's name on its bubble
    std::function<bool()> isRunning;
    // The screen's part: a popped ticket flies from a point (world coordinates) to the event's counter
    // on the HUD.
    std::function<void(eng::Node* hud, eng::Vec2 worldPoint)> sendToCounter;
};

void registerTicketSource(TicketSource source);
// In registration order; a second registration of an overlay replaces the first.
const std::vector<TicketSource>& ticketSources();
const TicketSource* findTicketSource(BubbleType overlay);

}  // namespace qb
