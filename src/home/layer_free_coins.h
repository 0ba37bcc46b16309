#pragma once

#include <array>
#include <utility>

#include "core/popup_layer.h"

namespace qb {

// One hour-refilled view count and the offer shown for it.
struct FreeCoinsViews {
    int startTime = 0;  // game second from which the next view counts; 0 while no refill runs
    int viewsLeft = 4;
};
// The hourly refill: one view back per full hour once they are used up, until all four are back; a
// clock set back restarts the count.
FreeCoinsViews refillFreeCoinsViews(FreeCoinsViews state, int now);

// The free-coins panel: three rewards for watching a rewarded video, four views that come back one
// an hour once used up.
//
// Store: int "free_coins_w_times" (views left 0..4, default 4), int "free_coins_add_start_time"
// (game second the next view counts from, 0 while no refill runs).
class LayerFreeCoins : public PopupLayer {
  public:
    static constexpr const char* kKeyViews = "free_coins_w_times";
    static constexpr const char* kKeyStart = "free_coins_add_start_time";
    static constexpr int kMaxViews = 4;
    static constexpr int kMinLevel = 31;
    static constexpr int kNameEntry = 771;
    static constexpr int kLayoutEntry = 1120;
    static constexpr int kEntryWatch = 1126;
    static constexpr int kEntryRoll = 1128;
    static constexpr int kEntrySlots = 189;
    static constexpr int kEntryLight = 1138;
    static constexpr int kTagClose = 0, kTagWatch = 1, kTagRoll = 2;
    static constexpr int kTextCaption = 22, kTextWatch = 23, kTextNoVideo = 24, kTextTitle = 25;
    static constexpr const char* kCountdownName = "Node_FreeCountdown";
    static constexpr const char* kCounterName = "Text_FreeCount";
    static constexpr const char* kTickName = "Image_FreeTick";  // followed by 0..3

    // The offer the panel shows, which a watched video pays: three (item, count) pairs.
    using Offer = std::array<std::pair<int, int>, 3>;
    static Offer offer;
    // A new offer: coins in each slot, one slot (picked by the clock) a booster or tool four times
    // in five.
    static Offer drawOffer();

    static bool canShow();
    static int viewsLeft();
    // Adds delta views (clamped to 0..4); dropping below one starts the refill clock.
    static void addViews(int delta);
    static void refillViews();
    // Seconds until the next view comes back; -1 while none is counting.
    static int secondsToNextView();

    static LayerFreeCoins* create();
    bool init() override;
    void refresh();
    // Draws a new offer at once and shows it; after `delay` the panel celebrates it.
    void rollOffer(float delay);

    eng::Node* getWatchButton() const { return watch_; }

  protected:
    void onButton(int tag) override;
    LayerFreeCoins() = default;
    friend class eng::Factory;

  private:
    void showOffer();
    eng::Node* watch_ = nullptr;
    bool watchLocked_ = false;
};

// What a watched free-coins video pays: the offer shown when it was created, stored at once with the
// view it uses; the glowing icons and their flight to the coins only show it.
class LayerFreeCoinsReward : public PopupLayer {
  public:
    static constexpr const char* kName = "LayerFreeCoinsReward";
    static constexpr int kLayoutEntry = 1143;
    static constexpr int kEntrySlot = 8;  // slots are this name followed by 1..3
    static constexpr int kEntryTitle = 879;
    static constexpr int kTextTitle = 27, kTextCaption = 26;

    static LayerFreeCoinsReward* create();
    bool init() override;
    const LayerFreeCoins::Offer& getRewards() const { return rewards_; }

  protected:
    LayerFreeCoinsReward() = default;
    friend class eng::Factory;

  private:
    void flyRewards();
    LayerFreeCoins::Offer rewards_{};
};

}  // namespace qb
