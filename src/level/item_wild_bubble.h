#pragma once

#include "level/hud_item_button.h"

namespace qb {

// The wild-ball button (GameItem 0, from level 12).
class ItemWildBubble : public HudItemButton {
  public:
    static constexpr int kItem = 0;
    static constexpr int kPersistentLevel = 12;
    static ItemWildBubble* create();
    bool init() override { return true; }
    int price() const override;
    // Refreshes, then plays the button's appearing frames 0..25.
    void show();

  protected:
    void use(BubbleBoardLayer& board) override;
    // On the wild ball's own level an owned ball is used without being taken.
    bool takesOwnedItem() const override;
    ItemWildBubble();
    friend class eng::Factory;
};

}  // namespace qb
