#pragma once

namespace qb {

// The farm pass. Only its season check exists so far.
class LayerFarmPass {
  public:
    // A finished season waits to be claimed: never until the pass exists.
    static bool isSeasonOver() { return false; }
};

}  // namespace qb
