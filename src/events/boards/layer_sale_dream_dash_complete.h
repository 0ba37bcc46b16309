#pragma once

#include <utility>
#include <vector>

#include "eng/scene/scene.h"

namespace qb {

// The purchase-complete popup of a dice pack: one slot for each of the goods the crediting paid.
// Its closing lets an open board count its dice again and, at most once a day, owes the 5-dice
// purchase bonus.
class LayerSaleDreamDashComplete : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerSaleDreamDashComplete";
    static constexpr int kTagClose = 0;
    static LayerSaleDreamDashComplete* create();
    bool init() override;
    // Fills the slots with the goods as credited: (item, amount), the dice first.
    void show(const std::vector<std::pair<int, int>>& goods);
    int shownSlots() const { return slots_; }
    void press(int tag);

  protected:
    friend class eng::Factory;
    LayerSaleDreamDashComplete() = default;

  private:
    eng::Node* panel_ = nullptr;
    int slots_ = 0;
    bool closing_ = false;
};

}  // namespace qb
