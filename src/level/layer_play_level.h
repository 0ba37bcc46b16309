#pragma once

namespace qb {

// The pre-level popup. For now only what it hands to the board: the boosters chosen for the next level.
class LayerPlayLevel {
  public:
    // Entry i is set when the pre-level booster of item 3 + i is chosen (3 lightning, 4 super swap,
    // 5 three extra shots, 6 start bombs).
    static inline bool isSelect[4] = {false, false, false, false};
    // The booster item (3..6) won with the popup's video gift; -1 for none.
    static inline int videoFinalBooster = -1;
};

}  // namespace qb
