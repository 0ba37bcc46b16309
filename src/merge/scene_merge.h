#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The merge mini-game's screen and its window: 60 days open, 15 days paused, from level 23 on.
class SceneMerge : public eng::Layer {
  public:
    static constexpr int kWindowSeconds = 5184000;
    static constexpr int kPauseSeconds = 1296000;
    static constexpr int kMinLevel = 23;

    // Seconds left in the window; -1 below level 23 and during the pause. Starts a new window
    // ("merge_endtime" = now + 60 days) when none was set, the pause is over, or the stored end lies
    // more than 60 days ahead.
    static int getTimeLeft();
    // The merge screen. For now a panel that says the merge game is not open yet and closes on a
    // tap; its first opening after the hint ("merge_guide" 1) writes "merge_guide" = 2.
    static SceneMerge* create();
    bool init() override;
    void close();
    // Whether the merge screen opens by itself on a home entry. The merge game is not built yet, so
    // it never does.
    static bool canShow() { return false; }

  protected:
    friend class eng::Factory;
    SceneMerge() = default;
};

}  // namespace qb
