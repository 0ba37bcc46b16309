#pragma once

#include "events/wheels/wheel_popup.h"

namespace qb {

// The short note after the pack: the wheel starts over, spin again.
class LayerWishWheelKeepSpining : public WheelPopup {
  public:
    static constexpr const char* kName = "LayerWishWheelKeepSpining";
    static LayerWishWheelKeepSpining* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerWishWheelKeepSpining() = default;
    void onButton(int tag) override;
};

}  // namespace qb
