#pragma once

#include <array>
#include <functional>

#include "events/timed_event.h"
#include "events/wheels/layer_wheel.h"

namespace eng {
class Label;
}

namespace qb {

class NodeEventTimer;

// The treasure wheel: a one-day event that sells spins of a double wheel. The left wheel pays coins,
// the right one +5-shots items; a right segment won once is collected and pays 100 from then on. The
// first three spins land on segments not yet collected, the fourth on a collected one.
//
// Store: double "treasure_wheel_endtime"; int "treasure_wheel_bought" (spins paid and not yet spun),
// "treasure_wheel_bought_times" (purchases since the start), "treasure_wheel_canshow" (1 once the home
// has opened the wheel by itself); string "treasure_wheel_elite" (collected flags, "*"-joined).
class LayerSaleTreasureWheel : public LayerWheel, public TimedEvent<LayerSaleTreasureWheel> {
  public:
    static constexpr const char* kEndTimeKey = "treasure_wheel_endtime";
    static constexpr const char* kBoughtKey = "treasure_wheel_bought";
    static constexpr const char* kBoughtTimesKey = "treasure_wheel_bought_times";
    static constexpr const char* kEliteKey = "treasure_wheel_elite";
    static constexpr const char* kCanShowKey = "treasure_wheel_canshow";
    static constexpr const char* kClaimed = "treasure_wheel_claimed";
    static constexpr const char* kTexts = "lifeboat_treasure_wheel.csv";
    static constexpr int kWindowSeconds = 86400;
    static constexpr int kStoreId = 12;
    static constexpr int kLayerId = 12;
    static constexpr int kNameEntry = 430;
    static constexpr int kOfferEntry = 431;
    static constexpr int kRemindEntry = 432;
    static constexpr int kCollectedPays = 100;
    static constexpr float kSpinSeconds = 3.9f;

    static constexpr std::array<int, 8> rewardCoinsCount = {22000, 13000, 16000, 19000,
                                                            11500, 20500, 17500, 14500};
    static constexpr std::array<int, 8> rewardBoosterCount = {100, 12, 16, 14, 10, 12, 16, 14};
    // The segments of the last spin decided.
    static inline int rewardIndexLeft = 0;
    static inline int rewardIndexRight = 0;

    // --- bought spins ------------------------------------------------------------------------------
    // Whether a paid spin waits.
    static bool isBought();
    // Spins paid and not yet spun.
    static int getPendingSpins();
    // true: one more purchase and one more spin to come; false: one waiting spin is used.
    static void setBought(bool bought);
    static int getBoughtTimes();

    // --- the collection ----------------------------------------------------------------------------
    // Segment 0 always counts as collected; i when its stored piece exists and is not 0.
    static bool isCollected(int i);
    // Writes segment n's flag, keeping the others ("1" for n, the stored piece or "0" for the rest).
    static void setCollected(int n);
    static int getCollectedCount();

    // --- prizes -------------------------------------------------------------------------------------
    // Coins of the left segment of the last spin (22,000 past the table).
    static int getRewardCoins();
    // +5-shots items the last spin paid on the right: 100 for a segment collected before it.
    static int getRewardBoosters();
    // Whether the right segment may be drawn for the k-th purchase's spin.
    static bool rightAllowed(int segment, int purchase);

    struct Prize {
        int left = -1;
        int right = -1;
        int coins = 0;
        int boosters = 0;
        bool newlyCollected = false;
    };
    // Spins a paid spin the moment it is released: draws the right segment (steered by the purchase it
    // spends) and the left one, credits the coins and the items, collects the right segment and uses
    // the spin, all before the wheels turn. right is -1 when no spin was paid.
    static Prize decideSpin(const std::function<long()>& draw);
    static const Prize& lastPrize();

    // --- the window ---------------------------------------------------------------------------------
    static bool canAutoShow();
    static void markShown();
    // A new run: no spins, no purchases, an empty collection (the automatic opening stays spent).
    static void reset();
    // The layer on the home (added under the name of entry 430 unless there).
    static void openOn(eng::Node* home);

    // --- the screen ---------------------------------------------------------------------------------
    static LayerSaleTreasureWheel* create();
    bool init() override;
    ~LayerSaleTreasureWheel() override;
    void refresh();
    void spin();
    void onButton(int tag);
    // "treasure_wheel_claimed": the result popup closed; a new segment joins the collection on screen.
    void onClaimed();

    eng::Node* leftWheel() const { return wheels_[0]; }
    eng::Node* rightWheel() const { return wheels_[1]; }
    const eng::Label* stateText() const { return stateText_; }
    const eng::Label* countText() const { return countText_; }
    const eng::Label* segmentText(int j) const { return segmentTexts_[static_cast<size_t>(j)]; }

  protected:
    friend class eng::Factory;
    LayerSaleTreasureWheel() = default;

  private:
    void buildWheels(eng::Node* root, float top);
    void buildPanel(eng::Node* root, float top);
    void turnWheel(int w, int segment, float delay);
    void showCollection(unsigned mask);
    void tick();

    std::array<eng::Node*, 2> wheels_{};
    std::array<eng::Node*, 2> pointers_{};
    std::array<eng::Node*, 2> highlights_{};
    std::array<eng::Label*, 8> segmentTexts_{};
    std::array<eng::Node*, 8> seals_{};
    eng::Node* glow_ = nullptr;
    eng::Node* collectSeal_ = nullptr;
    eng::Node* emptyHint_ = nullptr;
    eng::Node* collection_ = nullptr;
    eng::Label* countText_ = nullptr;
    eng::Label* stateText_ = nullptr;
    eng::Label* coinsText_ = nullptr;
    eng::Node* boughtCaption_ = nullptr;
    NodeEventTimer* timer_ = nullptr;
    // The collection as the screen shows it: a spin's new segment joins it when its seal lands.
    unsigned shownMask_ = 1;
    bool offerShown_ = false;
    bool claimed_ = false;
};

}  // namespace qb
