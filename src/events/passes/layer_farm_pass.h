#pragma once

#include <array>

#include "events/passes/layer_pass.h"

namespace eng {
class Label;
}

namespace qb {

// The farm pass: seasons of 200 levels, a step every 10 won levels, 20 steps a season, each with a
// reward on each of two tracks (both open to everyone). The pass, opened from its home icon, shows
// the season's steps in a scroll view and collects all it reached with one button.
//
// Store (int): "flower_show_index" season s; "flower_collect_index" first track, steps below it
// collected; "flower_vcollect_index" the second track's (-1 reads as 0); "flower_reset" 1 once the
// season-end popup was answered, so that the next close starts the next season.
class LayerFarmPass : public LayerPass<20> {
  public:
    static constexpr int kNameEntry = 420;
    static constexpr int kLayerId = 0;  // ELayers
    static constexpr int kLevelsPerSeason = 200;
    static constexpr int kUnlockAbove = 35;
    static constexpr int kRowNameEntry = 572;
    static constexpr const char* kIconChanged = "update_farm_pass_icon";
    // Item of each step on each track; -1 where a step has none.
    static const std::array<int, kSteps> noramlRewards;
    static const std::array<int, kSteps> secondRewards;

    // --- the model -------------------------------------------------------------------------------
    static int farmPassSeason();
    static void setSeason(int season);
    // Steps of the season reached by the current level, 0..20.
    static int farmPassStepsReached();
    static int getCollectIndex();
    static void setCollectIndex(int index);
    // -1 (none collected) reads as 0.
    static int getSecondCollectIndex();
    static void setSecondCollectIndex(int index);
    static bool isSeasonClaimed();
    static void setSeasonClaimed(bool claimed);
    static bool isSeasonOver();
    static bool isUnlocked();
    static int countCollectableRewards();
    static bool hasUncollectedReward();
    // Levels won within the current step (0..10); 10 once the season is over.
    static int stepProgress();
    // The level whose win completes the current step.
    static int nextStepLevel();
    // The level to beat for step i of the current season.
    static int stepLevel(int i);
    // Where the pointer of r reached steps stands in the scroll view's content.
    static int pointerY(int reached);
    // Collects every reached reward of both tracks into `popup`'s list (credited there) and moves
    // both indices to the steps reached; the number of rewards added.
    static int collectAll(LayerMultiItems* popup);
    // A close after the season-end popup was answered starts the next season; true when it did.
    static bool advanceSeasonIfClaimed();

    // --- the layer -------------------------------------------------------------------------------
    static LayerFarmPass* create();
    bool init() override;
    void refresh();
    void onButton(int tag);
    eng::ui::Button* getCollectButton() const { return collect_; }

  protected:
    friend class eng::Factory;
    LayerFarmPass() = default;

  private:
    void buildRows();

    // Per step: the line up to the next step's level, and the frame of an open first-track reward.
    std::array<eng::Node*, kSteps> connectors_{};
    std::array<eng::Node*, kSteps> highlights_{};
    eng::Node* pointer_ = nullptr;
    eng::ui::Button* collect_ = nullptr;
    eng::Label* nextLevel_ = nullptr;
    eng::Label* progress_ = nullptr;
    eng::Node* bar_ = nullptr;
};

}  // namespace qb
