#pragma once

#include "events/wheels/wheel_popup.h"

namespace qb {

// The reminder shown on the first close of the treasure wheel once the collection has begun.
class LayerSaleTreasureWheelRemind : public WheelPopup {
  public:
    static LayerSaleTreasureWheelRemind* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerSaleTreasureWheelRemind() = default;
    void onButton(int tag) override;
};

}  // namespace qb
