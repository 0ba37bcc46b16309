#pragma once

namespace qb {

// The combo panel of one shot's points.
struct ComboPanel {
    int amount = 0;          // the points; 0 shows nothing
    int combo = 0;           // the streak in sevens, which the pop-up shows
    bool milestone = false;  // a streak at a multiple of seven (never for a special's points)
    int streak = 0;          // the streak kept afterwards (capped at 49)
    int specialsPaid = 0;    // the specials paid for (capped at 6)
};

// streak: consecutive shots that popped something; special: a blast bubble next to the landing (or a
// booster) made the points; freedTargets: rescue targets freed by the clear; extraScore: added to the
// base of every panel.
ComboPanel comboPanelFor(int streak, bool special, int specialsTriggered, int freedTargets, int extraScore);

}  // namespace qb
