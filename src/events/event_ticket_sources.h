#pragma once

namespace qb {

// Registers the events whose tickets ride on the board's bubbles (magic pair, merge, wish wheel,
// treasure express) with the board's ticket sources.
void registerEventTicketSources();

}  // namespace qb
