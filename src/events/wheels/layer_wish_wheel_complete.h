#pragma once

#include <array>

#include "events/wheels/layer_wish_wheel.h"
#include "events/wheels/wheel_popup.h"

namespace qb {

// The wish wheel pack's purchase popup: the coins and the four items the purchase paid (credited by
// the purchase crediting before the popup opens). Its OK closes it and brings the keep-spinning note.
class LayerWishWheelComplete : public WheelPopup {
  public:
    static constexpr const char* kName = "LayerWishWheelComplete";
    static LayerWishWheelComplete* create(const std::array<int, LayerWishWheel::kSlots>& amounts);
    bool init(const std::array<int, LayerWishWheel::kSlots>& amounts);
    const eng::Label* amountText(int slot) const { return amounts_[static_cast<size_t>(slot)]; }

  protected:
    friend class eng::Factory;
    LayerWishWheelComplete() = default;
    void onButton(int tag) override;

  private:
    std::array<eng::Label*, LayerWishWheel::kSlots> amounts_{};
};

}  // namespace qb
