#pragma once

#include "level/hud_item_button.h"

namespace qb {

// The line-tool button: arms the line-clear tool on the shooter ball (GameItem 2, from level 13).
class ItemGameUndo : public HudItemButton {
  public:
    static constexpr int kItem = 2;
    static ItemGameUndo* create();
    bool init() override { return true; }
    int price() const override;

  protected:
    void use(BubbleBoardLayer& board) override;
    ItemGameUndo();
    friend class eng::Factory;
};

}  // namespace qb
