#pragma once

namespace qb {

// The delays, after a cell's own delay t, at which a blast's rule acts on the cell: a rescue target
// leaves, a special goes off, an effect cell or a traveller starts, a rock is hit, the bubble is
// scored and popped. Each blast has its own set.
struct BlastDelays {
    float target = 0;
    float special = 0;
    float effect = 0;
    float traveller = 0;
    float rock = 0;
    float score = 0;
    float pop = 0;
    // A row's sweep: it carries off a yellow booster ball in its way.
    bool rowSweep = false;
    // A column's sweep: chained bubbles have their chain group found first.
    bool chainSearch = false;
    // Whether the rule scores its pops (a tool scores every cell itself first).
    bool scores = true;
    // Travellers count in the blast's own maximum instead of the shot's latest traveller.
    bool ownTravellerMax = false;
};

// The row blast's: a cell 0.1 s per column from the landing.
inline constexpr BlastDelays kRowBlastDelays{.target = 0,
                                             .special = 0,
                                             .effect = 0.2f,
                                             .traveller = 0.2f,
                                             .rock = 0.6f,
                                             .score = 0.6f,
                                             .pop = 0.6f,
                                             .rowSweep = true};

// What one blast has done, for its turn end.
struct BlastTally {
    float largestCell = 0;
    float largestEffect = 0;
    float latestTraveller = 0;
    bool setOffSpecial = false;
    // The row the chain search starts from (the landing row).
    int chainFromRow = 0;
};

}  // namespace qb
