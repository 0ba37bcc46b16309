#pragma once

#include "eng/scene/node.h"
#include "events/boards/board_ui.h"

namespace qb {

// The home icon of a ticket-run event: the countdown and, once a level can be paid, a badge with
// the number of levels the tickets pay for; a tap opens the event's map. Visible while the event
// runs; it refreshes every second.
class TicketRunIcon : public eng::Node {
  public:
    void refresh();
    void onTouch();

  protected:
    struct Event {
        int (*timeLeft)();
        bool (*enough)();
        float (*playable)();
        const char* mapName;
        // Names of layers whose presence means the event is open already.
        const char* busyName;
        eng::Node* (*createMap)();
    };
    void attachIcon(eng::Node* place, eng::Node* home, const Event& event, unsigned colour,
                    eng::Node* picture, const char* name);

  private:
    Event event_{};
    eng::Node* place_ = nullptr;
    eng::Node* home_ = nullptr;
    board_ui::HomeIconParts parts_;
};

}  // namespace qb
