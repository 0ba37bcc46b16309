#pragma once

#include <array>
#include <vector>

#include "eng/base/geometry.h"
#include "eng/scene/scene.h"

namespace qb {

// The several-rewards popup of the passes: the rewards of one claim side by side, flying off one
// after another to the top-left corner, then the popup closes by itself. It has no buttons.
//
// A reward is written to the store when it is added (the moment the claim is made); the icons and
// their flight only show it, so leaving the scene mid-flight loses nothing. The caller adds the
// popup beside its own layer (to that layer's parent), adds the rewards and calls show.
class LayerMultiItems : public eng::Layer {
  public:
    static constexpr int kItemCount = 38;
    static constexpr float kSpacing = 120;
    static constexpr float kFlyAfter = 1.0f;
    static constexpr float kFlyGap = 0.1f;
    static constexpr float kFlySeconds = 1.0f;
    static constexpr float kRemoveDelay = 1.0f / 3.0f;

    static LayerMultiItems* create();
    bool init() override;

    // Credits `amount` of `item` now and counts it for the popup (two grants of one item show as
    // one icon with the sum). Items outside 0..37 and amounts below 1 are ignored.
    void addItem(int item, int amount);
    int getAmount(int item) const;
    // The icons shown, in increasing item order.
    int shownCount() const;
    // Lays the icons out and starts the fly-off; with nothing added it removes itself at once.
    void show();
    bool isFinished() const { return finished_; }

    // Where the k-th of n shown icons stands in the panel.
    static eng::Vec2 getItemPosition(int k, int n);
    // Where the icons fly to (scene space).
    static eng::Vec2 flyTarget();

  protected:
    friend class eng::Factory;
    LayerMultiItems() = default;

  private:
    void fly();
    void onLanded(int k);

    std::array<int, kItemCount> counts_{};
    std::vector<eng::Node*> icons_;   // in the panel
    std::vector<eng::Node*> copies_;  // in the parent
    eng::Node* panel_ = nullptr;
    bool shown_ = false;
    bool finished_ = false;
};

}  // namespace qb
