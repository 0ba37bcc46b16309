#pragma once

#include <array>

#include "events/boards/layer_monopoly.h"

namespace qb {

// The gift of tile 12: four boxes, of which the player opens three; an opened box's reward is
// credited when it opens, and the collect lets the opened ones fly.
class LayerMonopolyGift : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerMonopolyGift";
    static constexpr int kBoxes = 4;
    static constexpr int kOpens = 3;
    struct Box {
        int item = 0;
        int amount = 1;
        bool opened = false;
    };
    // A box's reward from two draws: item = first mod 11; one of it, or 10..15 minutes of the
    // unlimited boosters 7..10.
    static Box drawBox(long itemDraw, long amountDraw);

    static LayerMonopolyGift* create(LayerMonopoly* board);
    bool init(LayerMonopoly* board);
    // Opens box n (0..3) while fewer than three are open: its reward is credited now.
    void openBox(int n);
    void collect();
    int openedCount() const { return opened_; }
    const Box& box(int n) const { return boxes_[n]; }

  protected:
    friend class eng::Factory;
    LayerMonopolyGift() = default;

  private:
    LayerMonopoly* board_ = nullptr;  // the parent
    std::array<Box, kBoxes> boxes_{};
    std::array<eng::Node*, kBoxes> buttons_{};
    eng::Label* countText_ = nullptr;
    int opened_ = 0;
    bool collected_ = false;
};

}  // namespace qb
