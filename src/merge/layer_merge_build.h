#pragma once

namespace qb {

// The build stages of the merge game. Only the operations the board and the window use are here so
// far; the build screen itself comes with the build stages.
class LayerMergeBuild {
  public:
    // "merge_build_index", the current stage 0..4.
    static int index();
    // Item types in play: 8 at stage 0, 10 at stage 1, 12 at stage 2, 14 at stages 3 and 4.
    static int getUnlockedTypeCount();
    // Whether (type, level) is still wanted by the current stage; no stage list exists yet.
    static bool canBuild(int type, int level);
    // A new event window: stage 0, nothing handed in, the last reward not offered.
    static void reset();
};

}  // namespace qb
