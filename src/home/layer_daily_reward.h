#pragma once

namespace qb {

// The daily reward. Only its opening rule exists so far; the popup comes with its own screen.
class LayerDailyReward {
  public:
    // Whether the popup opens by itself on a home entry: never until the popup exists.
    static bool canAutoShow() { return false; }
};

}  // namespace qb
