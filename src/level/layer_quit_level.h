#pragma once

#include "core/popup_layer.h"

namespace qb {

// Asks whether to leave the running level. Leaving after a shot counts as a lost level (the level
// scene shows the lost screen); before any shot it returns to the home screen at no cost. Stay and
// close only close the popup.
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

  protected:
    LayerQuitLevel() = default;
    friend class eng::Factory;
};

}  // namespace qb
