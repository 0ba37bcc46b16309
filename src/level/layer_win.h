#pragma once

#include <array>

#include "eng/base/ref.h"
#include "eng/scene/scene.h"

namespace eng {
class ActionTimeline;
class Sprite;
}  // namespace eng

namespace qb {

// The popup that closes a won level: the stars, the level coins, the coins the pops paid and their
// total; it pays the level coins and the villa stars, logs the win, counts the win for the level
// chest, the monthly pass and the tournament, and stacks a panel for every running event, each of
// which takes its share of the win. Continue returns home.
//
// Everything, the level advance included, is written to the store the moment the screen grants it.
class LayerWin : public eng::Layer {
  public:
    static constexpr int kNameEntry = 1586;  // its name under the level's root layer
    static constexpr int kZOrder = 3;
    static constexpr int kBackgroundLayoutEntry = 2098;
    static constexpr int kResultLayoutEntry = 2102;
    static constexpr int kImpactLayoutEntry = 2130;
    static constexpr int kBonusBannerLayoutEntry = 2119;
    static constexpr int kEntryRaised = 228;
    static constexpr int kEntryContinue = 2107;
    static constexpr int kEntryStarHolder = 2117;  // + "1".."3"
    static constexpr int kEntryStarPicture = 350;
    static constexpr int kEntryCoinBlock = 28;
    static constexpr int kEntryTotal = 718;
    static constexpr int kEntryStreak = 37;
    static constexpr int kEntryLevelCoins = 720;
    static constexpr int kEntryBonusBadge = 2116;
    static constexpr int kPanelZOrder = 10;
    static constexpr int kEffectZOrder = 11;
    static constexpr int kBonusBannerZOrder = 11;
    static constexpr const char* kLightName = "light";

    // The creator's side: unless `root` already holds a won screen, adds a new one at z 3 under its
    // name and grants the rewards. Returns the screen shown (nullptr when one was there already).
    static LayerWin* showOn(eng::Node* root);

    static LayerWin* create();
    bool init() override;

    // Pays and shows the rewards, logs the win, adds the event panels and starts the reveal. Runs
    // once; later calls do nothing.
    void grantWinRewards();
    // The panels of the running events, in their fixed order, the k-th shown at panelY(k).
    void addEventPanels(int stars);
    // The arrival effect of the k-th panel.
    void showPanelEffect(int k);

    // Presses of Continue in this run (not stored).
    static int continueCount;

    // --- the rules ---------------------------------------------------------------------------------
    // (level / 95) x 10 + 100; with k >= 1 of the win-coins perk, times (k / 100 + 1) in single
    // precision, truncated.
    static int levelCoins(int level, int perkCount);
    // y of the k-th panel shown: 1201 - 110 k, or 1361 - 110 k on a tall screen.
    static float panelY(int k);
    // Continue asks for an interstitial when the new level is above 49 or on every other press.
    static bool requestsInterstitial(int newLevel, int pressesBefore);

    int getStars() const { return stars_; }

  private:
    void onContinue();
    void revealStar(int i);
    void playTimedBonus();
    eng::Vec2 hudCoinsTarget() const;

    std::array<eng::Sprite*, 3> starPictures_{};  // inside the layout, which the screen holds
    eng::Node* bonusBadge_ = nullptr;
    eng::Node* closeButton_ = nullptr;
    eng::Node* totalText_ = nullptr;
    eng::Node* streakText_ = nullptr;
    eng::RefPtr<eng::Node> panel_;
    eng::Node* levelCoinsText_ = nullptr;
    eng::RefPtr<eng::ActionTimeline> panelTimeline_;
    eng::RefPtr<eng::ActionTimeline> timeline_;
    eng::Node* background_ = nullptr;

    int level_ = 1;
    int stars_ = 0;
    int levelCoins_ = 0;
    int total_ = 0;
    bool granted_ = false;
    bool continued_ = false;
    bool bonusCredited_ = false;

  protected:
    LayerWin() = default;
    friend class eng::Factory;
};

}  // namespace qb
