#pragma once

#include <array>

#include "eng/base/geometry.h"

namespace qb {

// What the screen decides before the board is built: the pre-level boosters the player selected (slot i
// is item 3 + i: lightning, super swap, three extra shots, start bombs) and
// where the HUD shows the three shooter bubbles (board coordinates).
struct BoardStart {
    static constexpr int kPreLevelSlots = 4;
    static constexpr int kStartBombSlot = 3;

    std::array<bool, kPreLevelSlots> preLevelSelected{};
    // The booster item (3..6) won with the pre-level video gift, applied after the chosen ones; -1: none.
    int videoBooster = -1;
    // The places of the shooter, the next and the third bubble in the standard HUD layout.
    std::array<eng::Vec2, 3> shooterSlots{eng::Vec2(360, 165), eng::Vec2(428, 92), eng::Vec2(323, 80)};
};

}  // namespace qb
