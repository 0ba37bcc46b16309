#pragma once

#include <vector>

#include "core/popup_layer.h"
#include "eng/base/geometry.h"

namespace qb {

// The quest's reward popup. The rewards it shows were stored when their quests were finished; it
// collects them (a gain can finish more than one quest), shows them in a row and, on closing, flies
// them to the coins widget, which only shows what the store holds already.
class LayerQuestReward : public PopupLayer {
  public:
    static constexpr int kLayoutEntry = 1702;
    static constexpr float kIconScale = 0.55f, kPlacedScale = 0.8f;

    // Where `count` rewards stand: one row of up to three (360; 260, 460; 210, 360, 510), more in
    // rows of at most three, as even as can be, 150 apart and centred on y 608 (688 on tall screens).
    static std::vector<eng::Vec2> rewardPlaces(int count, bool tall);

    static LayerQuestReward* create();
    bool init() override;
    // A glowing icon of the reward at `worldPosition`, waiting for show().
    void addRewardItem(int item, int amount, eng::Vec2 worldPosition);
    void show();
    bool isShown() const { return shown_; }
    bool hasRewards() const { return !nodes_.empty(); }

  protected:
    friend class eng::Factory;
    LayerQuestReward() = default;
    void onButton(int tag) override;

  private:
    void flyRewards();

    std::vector<eng::Node*> nodes_;  // children of this popup
    std::vector<int> items_;
    std::vector<int> amounts_;
    bool shown_ = false;
};

}  // namespace qb
