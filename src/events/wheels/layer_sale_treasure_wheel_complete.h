#pragma once

#include "events/wheels/wheel_popup.h"

namespace qb {

// The treasure wheel's result: the coins and +5-shots items the spin paid (credited when the spin was
// decided). Its OK closes it and then posts "treasure_wheel_claimed".
class LayerSaleTreasureWheelComplete : public WheelPopup {
  public:
    static constexpr const char* kName = "LayerSaleTreasureWheelComplete";
    static LayerSaleTreasureWheelComplete* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerSaleTreasureWheelComplete() = default;
    void onButton(int tag) override;
};

}  // namespace qb
