#pragma once

#include <array>

#include "events/boards/layer_monopoly.h"

namespace qb {

// The popup of the three rewards every building pays. The board has credited them when it built;
// the popup shows them and lets them fly, then hands control back to the board.
class LayerMonopolyRewards : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerMonopolyRewards";
    // `building` is the 0-based building that pays them.
    static LayerMonopolyRewards* create(LayerMonopoly* board, int building,
                                        const std::array<LayerMonopoly::Reward, 3>& rewards);
    bool init(LayerMonopoly* board, int building, const std::array<LayerMonopoly::Reward, 3>& rewards);
    // The collect button: the rewards fly, then the board takes over again.
    void collect();

  protected:
    friend class eng::Factory;
    LayerMonopolyRewards() = default;

  private:
    LayerMonopoly* board_ = nullptr;  // the parent
    std::array<LayerMonopoly::Reward, 3> rewards_{};
    std::array<eng::Node*, 3> slots_{};
    bool collected_ = false;
};

}  // namespace qb
