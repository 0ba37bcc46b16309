#pragma once

#include "level/hud_item_button.h"

namespace qb {

// The all-boosters button: arms the four colour boosters at once (GameItem 11, from level 14).
class NodeBoosterButton : public HudItemButton {
  public:
    static constexpr int kItem = 11;
    static NodeBoosterButton* create();
    bool init() override { return true; }
    int price() const override;

  protected:
    void use(BubbleBoardLayer& board) override;
    NodeBoosterButton();
    friend class eng::Factory;
};

}  // namespace qb
