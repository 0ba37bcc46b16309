#pragma once

namespace qb {

// Seconds left until the end time stored under `endKey` (a double on the game clock, as the event
// calendar writes it; an int reads the same), or -1 unless 0 < left <= window. The stored value is
// read on every call, so writing the key starts or ends the event at once.
int eventTimeLeft(const char* endKey, int window);

}  // namespace qb
