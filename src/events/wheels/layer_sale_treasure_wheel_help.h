#pragma once

#include "events/wheels/wheel_popup.h"

namespace qb {

// The treasure wheel's rules: what a spin pays and how the collection grows.
class LayerSaleTreasureWheelHelp : public WheelPopup {
  public:
    static constexpr const char* kName = "LayerSaleTreasureWheelHelp";
    static LayerSaleTreasureWheelHelp* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerSaleTreasureWheelHelp() = default;
    void onButton(int tag) override;
};

}  // namespace qb
