/*
 * Turns one shot's results into panel points: a base from paid specials or freed targets, plus the
 * extra score, times a streak multiplier that stops growing at seven.
 */
#include "board/specials/combo_panel.h"

#include <algorithm>

namespace qb {

namespace {
constexpr int kMaxMultiplier = 7;
constexpr int kMaxStreak = 49;
constexpr int kMaxSpecialsPaid = 6;
constexpr int kPointsPerSpecial = 560;
constexpr int kPointsPerFreedTarget = 500;
}  // namespace

ComboPanel comboPanelFor(int streak, bool special, int specialsTriggered, int freedTargets, int extraScore) {
    ComboPanel panel;
    panel.streak = std::min(streak, kMaxStreak);
    panel.combo = streak / kMaxMultiplier;
    int m = streak >= kMaxStreak ? kMaxMultiplier : std::min(streak, kMaxMultiplier);
    int base = 0;
    panel.specialsPaid = std::min(specialsTriggered, kMaxSpecialsPaid);
    if (special) {
        base = panel.specialsPaid * kPointsPerSpecial;
        m = std::max(m, 1);
    } else {
        panel.milestone = streak % kMaxMultiplier == 0;
        base = freedTargets * kPointsPerFreedTarget;
        // A streak of 1 pays nothing here; streak 3 with two freed targets and 40 extra gives 2 *
        // 1040 = 2080.
        m -= 1;
    }
    // A streak of 0 would give a negative amount: nothing is shown then.
    panel.amount = std::max(0, m * (base + extraScore));
    return panel;
}

}  // namespace qb
