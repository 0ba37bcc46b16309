#pragma once

namespace qb {

// The treasure wheel's offer. Only its opening rule exists so far.
class LayerSaleTreasureWheel {
  public:
    // Whether the offer opens by itself on a home entry: never until the wheel exists.
    static bool canAutoShow() { return false; }
};

}  // namespace qb
