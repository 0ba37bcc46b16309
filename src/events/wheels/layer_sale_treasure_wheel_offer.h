#pragma once

#include "events/wheels/wheel_popup.h"

namespace qb {

// The offer of a spin shown on the first close of the treasure wheel while nothing is collected yet.
class LayerSaleTreasureWheelOffer : public WheelPopup {
  public:
    static LayerSaleTreasureWheelOffer* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerSaleTreasureWheelOffer() = default;
    void onButton(int tag) override;
};

}  // namespace qb
