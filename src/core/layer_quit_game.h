#pragma once

#include "core/popup_layer.h"

namespace qb {

// Asks whether to end the app; quitting ends it through the Director.
class LayerQuitGame : public PopupLayer {
  public:
    static constexpr const char* kName = "LayerQuitGame";
    static constexpr int kLayoutEntry = 445;
    static constexpr int kEntryMessage = 451;
    static constexpr int kEntryCancel = 452;
    static constexpr int kEntryQuit = 453;
    static constexpr int kTagQuit = 1;

    static LayerQuitGame* create();
    bool init() override;

  protected:
    void onButton(int tag) override;

  protected:
    LayerQuitGame() = default;
    friend class eng::Factory;
};

}  // namespace qb
