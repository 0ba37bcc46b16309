#pragma once

#include "level/hud_item_button.h"

namespace qb {

// The wild-ball button (GameItem 0, from level 12).
class ItemWildBubble : public HudItemButton {
  public:
    static constexpr int kItem = 0;
    static ItemWildBubble* create();
    bool init() override { return true; }
    int price() const override;
    // Refreshes, then plays the button's appearing frames 0..25.
    void show();

  protected:
    ItemWildBubble();
    friend class eng::Factory;
};

}  // namespace qb
