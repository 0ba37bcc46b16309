#pragma once

#include "core/popup_layer.h"

namespace qb {

// Whether the running level has been decided won: from then on nothing may turn it into a loss.
bool isRunningLevelWon();
// Whether the running board still has shots, so that a quit popup was asked for mid-level; without
// them it belongs to the out-of-moves chain.
bool runningLevelHasShotsLeft();

// Asks whether to leave the running level. Leaving after a shot counts as a lost level (the level
// scene shows the lost screen); before any shot it returns to the home screen at no cost. Stay and
// close only close the popup mid-level; out of shots they bring the out-of-moves offer back, since
// the level cannot go on without it. A won level opens no quit popup (create() gives nullptr).
class LayerQuitLevel : public PopupLayer {
  public:
    static constexpr const char* kName = "LayerQuitLevel";
    static constexpr int kLayoutEntry = 445;
    static constexpr int kEntryMessage = 451;
    static constexpr int kEntryStay = 452;
    static constexpr int kEntryLeave = 453;
    static constexpr int kTagLeave = 1;

    static LayerQuitLevel* create();
    bool init() override;

  protected:
    void onButton(int tag) override;

  private:
    bool midLevel_ = false;

  protected:
    LayerQuitLevel() = default;
    friend class eng::Factory;
};

}  // namespace qb
