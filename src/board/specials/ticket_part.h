#pragma once

#include <map>

#include "board/board_part.h"

namespace qb {

// Event tickets on the board: set-up puts 3..7 tickets of every running event on random plain
// bubbles; a popped ticket bubble reports its ticket to the screen, which flies it to the event's
// counter.
class TicketPart final : public BoardPart {
  public:
    void onBuilt() override;
    void onPopped(Bubble* bubble, float delay) override;

    // Whether tickets of an event still count this level (its event ran when the board was built).
    bool isLive(BubbleType overlay) const;
    void setLive(BubbleType overlay, bool live) { live_[overlay] = live; }

  private:
    std::map<BubbleType, bool> live_;
};

}  // namespace qb
