#pragma once

#include <array>

#include "eng/scene/scene.h"

namespace qb {

// The dice shop of the dream dash: three packs of dice and boosters. A buy asks the store (message
// 70 + pack); the crediting and its popup follow the store's report, and the shop stays open.
class LayerSaleDreamDash : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerSaleDreamDash";
    static constexpr int kTagClose = 4;
    static constexpr int kFirstMessage = 70;
    // Per pack: dice, the second and third amounts, 3, and the fourth amount of pack 3.
    static constexpr std::array<std::array<int, 5>, 3> kAmounts = {{
        {6, 5, 9, 3, 0},
        {12, 9, 9, 3, 0},
        {20, 15, 11, 3, 11},
    }};
    static constexpr std::array<double, 3> kPrices = {3.99, 7.99, 11.99};
    static LayerSaleDreamDash* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerSaleDreamDash() = default;

  private:
    void onButton(int tag);
    bool closing_ = false;
};

}  // namespace qb
