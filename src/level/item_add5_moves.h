#pragma once

#include "level/hud_item_button.h"

namespace qb {

// The five-shots button (GameItem 1, from level 15). Its coin price follows how often it was bought
// in this level.
class ItemAdd5Moves : public HudItemButton {
  public:
    static constexpr int kItem = 1;
    static constexpr int kShots = 5;
    static ItemAdd5Moves* create();
    bool init() override { return true; }
    int price() const override;
    // Plays the disappearing frames 50..65 while the button shows.
    void hide();
    int getPurchaseCount() const { return purchaseCount_; }

  private:
    int purchaseCount_ = 0;

  protected:
    void use(BubbleBoardLayer& board) override;
    void onPaid() override { ++purchaseCount_; }
    ItemAdd5Moves();
    friend class eng::Factory;
};

}  // namespace qb
