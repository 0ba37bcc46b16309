#pragma once

#include <array>
#include <string>

#include "events/passes/layer_pass.h"

namespace qb {

// The monthly quest pass: the levels won this calendar month from level 67 on; every 10 complete a
// step, 30 steps, each with a reward in two columns (both open to everyone) claimed one by one. A
// new month starts it again from nothing and takes back the percentage perks (items 33 to 36).
//
// Store: int "monthly_finished_level" levels won this month; int "monthly_index" the month the
// progress belongs to, as year * 12 + month (0 = not yet set); strings "monthly_collected" and
// "monthly_collected_vip", the two columns' claimed flags (30 digits 0/1 joined by "*").
class LayerMonthlyPass : public LayerPass<30> {
  public:
    static constexpr int kNameEntry = 422;
    static constexpr int kLayerId = 3;  // ELayers
    static constexpr int kFirstCountedLevel = 67;
    static constexpr float kRowHeight = 129;
    static constexpr const char* kIconChanged = "update_monthly_icon";
    static constexpr int kTagClose = 0, kTagSecondColumn = 10, kTagFirstColumn = 50;

    struct Reward {
        int item;
        int amount;
    };
    static const std::array<Reward, kSteps> normalRewards;
    static const std::array<Reward, kSteps> secondRewards;
    // The claimed flags as last loaded or saved.
    static std::array<bool, kSteps> collected;
    static std::array<bool, kSteps> secondCollected;

    // --- the model -------------------------------------------------------------------------------
    // From level 67 on adds 1 to the levels won this month; below it, nothing.
    static void addFinishedLevel();
    static int getFinishedLevels();
    // Levels won / 10; may pass 30, which only means every step is reached.
    static int getStepsReached();
    static bool isUnlocked();
    // The month of the stored progress (year * 12 + month); stores the current one when unset.
    static int getPassMonth();
    static int currentPassMonth();
    // A new month (the home scene's set-up): resets the pass when it is unlocked and its month is not
    // the current one; true when it did.
    static bool rollOver();
    static void reset();
    static void loadCollected();
    static void saveCollected();
    // The two flag strings' form, for one column.
    static std::array<bool, kSteps> parseFlags(const std::string& stored);
    static std::string formatFlags(const std::array<bool, kSteps>& flags);
    static int countCollectableRewards();
    // Where the list's inner container stands for r steps reached (from 5 on; before, the top).
    static float scrollOffset(int reached);
    // Claims step i of a column (0 first, 1 second) into `popup` (credited there) and saves the flag;
    // false when the step is not reached or already claimed.
    static bool claim(int column, int i, LayerMultiItems* popup);

    // --- the layer -------------------------------------------------------------------------------
    static LayerMonthlyPass* create();
    bool init() override;
    void refresh();
    void onButton(int tag);
    eng::ui::Button* getClaimButton(int column, int i) const { return claims_[i][column]; }

  protected:
    friend class eng::Factory;
    LayerMonthlyPass() = default;

  private:
    void buildHeader(eng::Node* root);
    void buildRows();

    // Per step, the claim button of either column.
    std::array<std::array<eng::ui::Button*, 2>, kSteps> claims_{};
    eng::Node* header_ = nullptr;
};

}  // namespace qb
