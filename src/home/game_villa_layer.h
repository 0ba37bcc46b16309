#pragma once

namespace qb {

// The villa's stars (int "top_star_num").
class GameVillaLayer {
  public:
    static int getStarNum();
    static void setStarNum(int n);
    // Whether the villa guide is due on this home entry. The villa is not built yet, so it never is.
    static bool needsGuide() { return false; }
};

}  // namespace qb
