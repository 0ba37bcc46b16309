#pragma once

namespace qb {

// The villa's stars (int "top_star_num").
class GameVillaLayer {
  public:
    static int getStarNum();
    static void setStarNum(int n);
};

}  // namespace qb
