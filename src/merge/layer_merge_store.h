#pragma once

#include "merge/layer_merge_popup.h"

namespace eng {
class Sprite;
namespace ui {
class Text;
}
}  // namespace eng

namespace qb {

// The merge store: a kind-0 chest for 4000 coins, and three packs for real money (a kind-1 chest
// with 20000 coins, a kind-2 chest with 50000 coins, and the same at a discount on every other day).
// A pack is requested from the host here and credited when the host reports it bought.
class LayerMergeStore : public LayerMergePopup {
  public:
    static constexpr const char* kName = "LayerMergeStore";
    static constexpr const char* kKeyDiscount = "merge_store_disconut";
    static constexpr int kChestPrice = 4000;
    static constexpr int kDiscountSeconds = 86400;
    enum Tag { kTagClose = 0, kTagChest = 1, kTagPack1 = 2, kTagPack2 = 3, kTagDiscount = 7 };

    // Seconds left of the running discount, 0 during the day off; starts a new discount (stored end
    // = now + 86400) when none was set, the day off is over, or the end lies more than a day ahead.
    static int getDiscountSecondsLeft();
    // The host message of a pack's button (73, 74, 75), or 0.
    static int purchaseMessage(int tag);

    static LayerMergeStore* create();
    bool init() override;
    ~LayerMergeStore() override;

    void onButton(int tag);
    void redraw();

  protected:
    friend class eng::Factory;
    LayerMergeStore() = default;

  private:
    void buyChest();
    void showChestInfo(int kind, eng::Node* row);
    eng::Node* addPackRow(int kind, int coins, int buyTag, float y);

    eng::Node* deal_ = nullptr;
    eng::Node* noDeal_ = nullptr;
    eng::ui::Text* counter_ = nullptr;
    eng::ui::Text* timer_ = nullptr;
    eng::Node* counterBox_ = nullptr;
};

}  // namespace qb
