#pragma once

namespace qb {

// The shots left at the moment the running level was judged won. The board copies its
// RemainingBubbleCount here when its end-of-level animation starts (before the shot bonus spends
// them); the won screen logs it.
struct WonShotsRecord {
    static inline int shotsLeft = 0;
};

}  // namespace qb
