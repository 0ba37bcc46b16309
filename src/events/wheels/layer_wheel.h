#pragma once

#include "eng/scene/scene.h"

namespace eng::ui {
class Button;
}

namespace qb {

// What the wish wheel and the treasure wheel screens share: their spin, close and buy buttons (and
// a help button where there is one), a spin that holds every button, and the close that fades the
// whole screen out before it leaves.
class LayerWheel : public eng::Layer {
  public:
    bool isSpinning() const { return spinning_; }
    eng::ui::Button* spinButton() const { return spinButton_; }
    eng::ui::Button* closeButton() const { return closeButton_; }

  protected:
    // A spin starts: the spin button stops its breathing and no button acts until it is over.
    void beginSpin();
    void enableButtons(bool enabled);
    // Closes once: every button stops, "yk_for_short" plays, everything fades out over `seconds`, then
    // the layer leaves, posting "check_show_layer" first when `reportClosed` (the entry chain goes on).
    void closeWheel(float seconds, bool reportClosed);

    eng::ui::Button* spinButton_ = nullptr;
    eng::ui::Button* closeButton_ = nullptr;
    eng::ui::Button* buyButton_ = nullptr;
    eng::ui::Button* helpButton_ = nullptr;
    bool spinning_ = false;
    bool closing_ = false;
};

}  // namespace qb
