#pragma once

namespace qb {

// The composition root: hands the lower subsystems what they reach above themselves (first scenes,
// popups, item counters, purchase credits). Call once before GameApp's launch; calling again
// registers the same things again.
void registerGameModules();

}  // namespace qb
