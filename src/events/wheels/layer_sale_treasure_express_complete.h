#pragma once

#include <utility>
#include <vector>

#include "eng/scene/scene.h"

namespace qb {

// The treasure express pack's popup: the four prizes of the bought trip, already credited when the
// purchase was; its OK sends the open express's train off for a new trip.
class LayerSaleTreasureExpressComplete : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerSaleTreasureExpressComplete";
    static constexpr int kTagOk = 0;
    static LayerSaleTreasureExpressComplete* create();
    bool init() override;
    // Shows the prizes (item, amount) the purchase credited.
    void show(const std::vector<std::pair<int, int>>& prizes);
    void onOk();

  protected:
    friend class eng::Factory;
    LayerSaleTreasureExpressComplete() = default;

  private:
    eng::Node* panel_ = nullptr;
    bool closing_ = false;
};

}  // namespace qb
