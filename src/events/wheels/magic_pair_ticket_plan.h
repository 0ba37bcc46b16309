#pragma once

namespace qb {

// What a stock of tickets buys on a ticket-run map: the levels it pays for in order (going on into
// the next cycles), the tickets left after them and the price of the first level it cannot pay.
struct MagicPairTicketPlan {
    float playable = 0;
    float left = 0;
    float next = 0;
};

}  // namespace qb
