#pragma once

#include <string>

#include "eng/scene/scene.h"

namespace eng {
class Node;
}  // namespace eng

namespace qb {

// The piggy bank's model and its popup: six days of saving coins, six days of rest, from level 25 on.
//
// Store: double "piggy_endtime"; int "piggy_coins" (saved, stored uncapped), "piggy_show" (automatic
// show stage 0..4), "piggy_buy" (1 = broken this cycle), "piggy_guide" (the fill's hint was shown),
// "piggy_open_coins" (coins of a paid break not yet shown collected).
class LayerPiggyBank : public eng::Layer {
  public:
    static constexpr int kTagClose = 0;
    static constexpr int kTagBreak = 1;
    static constexpr int kTagHelp = 2;
    static constexpr int kBreakMessage = 68;
    static constexpr int kCycleSeconds = 518400;
    static constexpr int kMinLevel = 25;
    static constexpr int openCoinsCount = 40000;
    static constexpr int fullCoinsCount = 65000;
    static constexpr int kLastDaySeconds = 86399;
    static constexpr int kStoreId = 18;
    // The popup's name on the home scene.
    static constexpr int kNameEntry = 424;
    static constexpr const char* kCountChanged = "piggy_count_change";

    // Seconds left in the running cycle; -1 below level 25 and while resting. Starts a new cycle
    // (reset) when none was ever set, the rest is over, or the stored end lies more than six days ahead.
    static int getTimeLeft();
    // "piggy_show" = 0, "piggy_coins" = 0, "piggy_endtime" = now + 518,400 (double), "piggy_buy" = 0.
    static void reset();
    // int "piggy_coins" read capped at 65,000.
    static int count();
    // "piggy_coins" = max(0, count + n); posts "piggy_count_change".
    static void addCoins(int n);
    // "piggy_buy" is 1: the break purchase was credited.
    static bool isBought();
    static void setBought();
    // Whether the piggy opens by itself on a home entry, by its stage: the start of a cycle, 40,000
    // coins, 65,000 coins, the last day; then never.
    static bool canAutoShow();
    static void markShown();

    // The break purchase credited: the saved coins are paid at once, the piggy closes for the cycle,
    // and the broken piggy is owed on screen until collectOpen. The coins paid (0 when already broken).
    static int breakOpen();
    // Coins of a paid break whose broken piggy has not been collected yet (0 when none).
    static int pendingOpenCoins();
    static void collectOpen();

    // --- the popup -------------------------------------------------------------------------------
    static LayerPiggyBank* create();
    bool init() override;
    eng::Node* getBreakButton() const { return breakButton_; }
    // The hint under the bar: how many coins are still missing, or what the piggy can do now.
    static std::string hintText(int coins);
    void press(int tag);

  protected:
    friend class eng::Factory;
    LayerPiggyBank() = default;

  private:
    eng::Node* breakButton_ = nullptr;
    bool closing_ = false;
};

}  // namespace qb
