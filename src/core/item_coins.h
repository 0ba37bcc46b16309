#pragma once

#include "eng/base/geometry.h"
#include "eng/base/ref.h"
#include "eng/scene/node.h"

namespace qb {

// The coins: the balance operations every screen uses, the coins fly-to effect, and the coins
// widget that binds a coin counter of a screen's layout (its text follows the balance; releasing it
// opens the coin store).
//
// Store: int "goldCount" (5,000 on a fresh install), never below 0.
class ItemCoins : public eng::Node {
  public:
    static constexpr const char* kCountChanged = "gold_count_change";
    static constexpr const char* kShowCoinsStore = "show_coins_store";
    static constexpr int kFreshInstallCoins = 5000;

    static constexpr int kCounterLayoutEntry = 301;
    static constexpr int kEntryButton = 302;
    static constexpr int kFlyCoinLayoutEntry = 303;
    static constexpr int kFlyingCoins = 12;
    static constexpr int kFlyingCoinZOrder = 11;

    // --- balance ---------------------------------------------------------------------------------
    static int count();
    // Adds n (may be negative), floored at 0, and posts "gold_count_change".
    static void addCoins(int n);
    // Takes `price` coins when the balance covers them; otherwise takes nothing and opens the coin
    // store (posts "show_coins_store"). Whether it paid.
    static bool spend(int price);

    // --- fly-to effect ---------------------------------------------------------------------------
    // 12 coins fly from `from` to `to` (parent space) and credit the amount as they land: amount / 12
    // each, the rest a moment after the last one. Callers credit coins either with this or with
    // addCoins, never both. Coins removed before they land are credited then.
    static void playAddCoinsEffect(eng::Node* parent, eng::Vec2 from, eng::Vec2 to, int amount);
    // The same flight for coins already stored when the reward was decided: it only shows them.
    static void playCoinsFlyDisplay(eng::Node* parent, eng::Vec2 from, eng::Vec2 to, int amount);
    // The same random control point as Inventory::getFlyControlPoint.
    static eng::Vec2 getFlyControlPoint(eng::Vec2 from, eng::Vec2 to);

    // --- the widget ------------------------------------------------------------------------------
    static ItemCoins* create();
    bool init() override;

    // Binds the widget to a coin counter (a layout of entry 301) and adds it, invisible, to `owner`:
    // shows frame 0 of the counter's timeline, the balance on its button's "Text", and makes the
    // button (entry 302) post "show_coins_store" on release.
    void setRootBoard(eng::Node* layoutNode, eng::Node* owner);
    // Writes the balance into the counter.
    void refresh();
    eng::Node* getLayoutNode() const { return layoutNode_.get(); }

  private:
    eng::RefPtr<eng::Node> layoutNode_;

  protected:
    ItemCoins() = default;
    friend class eng::Factory;
};

}  // namespace qb
