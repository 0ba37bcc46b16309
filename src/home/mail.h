#pragma once

namespace qb {

// An inbox reward mail: the tournament rank that earned it, its coin prize, whether it was claimed,
// and the game-clock second of the race's end.
struct Mail {
    int rank = 0;
    int coins = 0;
    bool claimed = false;
    int time = 0;

    bool operator==(const Mail&) const = default;
};

}  // namespace qb
