#pragma once

#include <functional>

#include "eng/base/geometry.h"
#include "eng/base/ref.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/node.h"

namespace qb {

// The win-streak bar of the HUD's top bar: four to six step slots and a reward picture, drawn at
// random when the HUD is built. Nothing in a level fills the slots.
class ItemGameStreaks : public eng::Node {
  public:
    static constexpr int kTimelineEntry = 333;
    static constexpr int kPanelEntry = 3;
    static constexpr int kBarEntry = 335;
    static constexpr int kSlotEntry = 336;  // + "1".."6"
    static constexpr int kSlotPictureEntry = 337;
    static constexpr int kSlotTickEntry = 338;
    static constexpr int kRewardEntry = 339;
    static constexpr int kRewardPictureEntry = 340;
    static constexpr int kSlotCount = 6;

    // A drawn streak: reward kind 0..2 and its number of steps.
    struct Draw {
        int rewardKind = 0;
        int steps = 4;
    };
    // The draw from the random generator (`next` gives lrand48-like values): kind = r mod 3; a kind
    // of 2 is drawn again as r mod 100 (0..24 kind 0, 25..49 kind 1, else 2); 4 + r mod 2 steps for
    // kinds 0 and 1, 5 + r mod 2 for kind 2.
    static Draw drawStreak(const std::function<long()>& next);

    static ItemGameStreaks* create();
    bool init() override { return true; }

    void attachTo(eng::Node* layoutNode, eng::Node* owner);
    void refresh();

    const Draw& getDraw() const { return draw_; }
    int getSlotDistance() const { return slotDistance_; }
    eng::Node* getBar() const { return bar_; }
    const eng::Size& getBarFullSize() const { return barFullSize_; }
    eng::Node* getSlot(int n) const { return n >= 1 && n <= kSlotCount ? slots_[n - 1].slot : nullptr; }
    eng::Node* getRewardPicture() const { return reward_; }

  private:
    struct Slot {
        eng::Node* slot = nullptr;
        eng::Node* picture = nullptr;
        eng::Node* tick = nullptr;
    };

    eng::Node* layoutNode_ = nullptr;  // the HUD owns the layout nodes
    eng::Node* owner_ = nullptr;
    eng::RefPtr<eng::ActionTimeline> timeline_;
    eng::Node* bar_ = nullptr;
    eng::Size barFullSize_;
    Slot slots_[kSlotCount];
    int slotDistance_ = 0;
    eng::Node* reward_ = nullptr;
    Draw draw_;
    int stepIndex_ = 0;  // filled steps

  protected:
    ItemGameStreaks() = default;
    friend class eng::Factory;
};

}  // namespace qb
