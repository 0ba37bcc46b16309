#pragma once

#include "core/popup_layer.h"

namespace qb {

// Shown instead of LayerQuitLevel when leaving would forfeit what was collected in this level.
//
// hasCollectedInLevel is real. The popup is a stand-in until the level screens exist: it shows its
// message and two buttons but no rows; continue closes it (back to the level, where the out-of-moves
// offer will be) and giving up leaves for the home screen as a left level.
class LayerConfirmQuitLevel : public PopupLayer {
  public:
    static constexpr const char* kName = "LayerConfireQuitLevel";
    static constexpr int kLayoutEntry = 882;
    static constexpr int kEntryMessage = 12;
    static constexpr int kEntryContinue = 507;
    static constexpr int kTagContinue = 1;
    static constexpr int kOpenEndFrame = 135;
    static constexpr int kCloseStartFrame = 215;
    static constexpr int kCloseEndFrame = 235;
    static constexpr float kTallShift = 160;

    // Quest progress or any event ticket collected in the running level (stars do not count).
    static bool hasCollectedInLevel();

    static LayerConfirmQuitLevel* create();
    bool init() override;

  protected:
    void onButton(int tag) override;
};

}  // namespace qb
