#pragma once

#include "formats/level_record.h"

namespace qb {

// The level the player is on: the stored int "levelId". Reading clamps it to 1..kLevelCount, so 0, a
// negative or a missing value reads as 1; writing stores the value as given.
int currentLevel();
void setCurrentLevel(int id);

}  // namespace qb
