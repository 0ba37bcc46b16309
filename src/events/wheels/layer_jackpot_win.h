#pragma once

#include "eng/scene/scene.h"

namespace eng {
class Label;
}

namespace qb {

// The jackpot panel of the level-won screen: over 2 s it fills the ticket just added into the meter
// ("n/5" and its bar), beside the free balls waiting.
class LayerJackpotWin : public eng::Layer {
  public:
    static LayerJackpotWin* create();
    bool init() override;
    // Advances the fill by dt * 0.5 up to 1 (then stops updating) and redraws; 0 only redraws.
    void update(float dt) override;

    float fill() const { return fill_; }
    // The meter's value, tickets - 1 + fill, and its bar in percent.
    float meterValue() const;
    float barPercent() const;

  protected:
    friend class eng::Factory;
    LayerJackpotWin() = default;

  private:
    void redraw();
    float fill_ = 0;
    eng::Node* bar_ = nullptr;
    eng::Label* meter_ = nullptr;
    eng::Label* balls_ = nullptr;
};

}  // namespace qb
