#pragma once

#include <utility>
#include <vector>

#include "core/popup_layer.h"
#include "eng/base/geometry.h"

namespace eng {
class SkeletonAnimation;
}

namespace qb {

// The seven-day login reward: a plant that grows one stage a claimed day. Consecutive days walk
// through the seven rewards and start again after the seventh; a missed day starts at the first.
//
// Store: int "daily_time_day" (calendar day number of the last claim, -1 none), int
// "daily_time_index" (its reward index 0..6, -1 none).
//
// The claim is decided on the tap: the claim and its rewards are stored at once; rain, growth and
// the rewards' flight only show them.
class LayerDailyReward : public PopupLayer {
  public:
    static constexpr const char* kName = "LayerDailyReward";
    static constexpr const char* kKeyDay = "daily_time_day";
    static constexpr const char* kKeyIndex = "daily_time_index";
    static constexpr int kDays = 7;
    static constexpr int kLayoutEntry = 1308;
    static constexpr int kEntryRoot = 1310;
    static constexpr int kEntryClaim = 1321;
    static constexpr int kEntryDays = 1322;
    static constexpr int kEntryDay = 1323;  // day nodes are this name followed by 1..7
    static constexpr int kEntryToday = 316;
    static constexpr int kEntryBud = 1039;
    static constexpr int kEntryOpen = 1326;
    static constexpr int kEntryReward = 407;
    static constexpr int kEntryTick = 1328;
    static constexpr int kTagClose = 0;
    static constexpr int kTagClaim = 2;
    static constexpr const char* kPlantName = "Node_DailyPlant";
    static constexpr const char* kMessageName = "Text_DailyMessage";
    static constexpr const char* kClaimedName = "Node_DailyClaimed";
    static constexpr const char* kRainName = "saRain";

    // The popup was created in this app run.
    static bool hasShow;

    // The index of today's reward for a last claim on `lastDay` (-1 none) with `storedIndex`:
    // the next one the day after, the same on that day, else the first (a stored index out of
    // 0..6 reads as 0).
    static int rewardIndexFor(int lastDay, int storedIndex, int today);
    // Today's index; a reset to the first is written to the store.
    static int getRewardIndex();
    static bool isClaimedToday();
    static bool canAutoShow();
    static void saveClaim();
    // The rewards of an index: coins, then the boosters (item 3 or 4 each, drawn here).
    static std::vector<std::pair<int, int>> rewardsOf(int index);
    // Where the day's rewards land (coins first), by their count 1..3.
    static std::vector<eng::Vec2> rewardPlaces(int count, bool tall);

    static LayerDailyReward* create();
    bool init() override;

    void refresh();
    bool isClaiming() const { return claiming_; }

  protected:
    void onButton(int tag) override;
    LayerDailyReward() = default;
    friend class eng::Factory;

  private:
    void claim();
    void grow(int index);
    void showRewards();
    void closeAfterClaim();
    void setButtonsEnabled(bool enabled);
    eng::Node* dayNode(int day) const;

    eng::SkeletonAnimation* plant_ = nullptr;
    eng::Node* claimButton_ = nullptr;
    eng::Node* closeButton_ = nullptr;
    std::vector<std::pair<int, int>> rewards_;
    int claimIndex_ = 0;
    int landed_ = 0;
    bool claiming_ = false;
};

}  // namespace qb
