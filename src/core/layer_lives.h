#pragma once

#include "core/popup_layer.h"

namespace qb {

// Lives: at most 5, a lost one comes back after the refill interval on the game clock (so lives
// come back while the app is closed), and unlimited lives suspend the count for a while.
// The static operations are what every screen uses; the layer is the popup that shows the lives and
// the time to the next one, refreshed every second.
//
// Store: int "livesNum" (5), int "lose_lives_time" (game-clock start of the running refill interval,
// 0 when none runs), int "unlimitied_live_end_time" (0).
class LayerLives : public PopupLayer {
  public:
    static constexpr int kMaxLives = 5;
    static constexpr int kRefillSeconds = 1800;

    static constexpr int kLayoutEntry = 1570;
    static constexpr int kEntryInfo = 1575;
    static constexpr int kEntryTime = 309;
    static constexpr int kEntryNextLife = 451;
    static constexpr int kEntryStatus = 1579;
    static constexpr int kEntryLivesNumber = 32;
    static constexpr int kEntryPerk = 308;

    // --- lives -----------------------------------------------------------------------------------
    static int getLives();
    // Stores n clamped to 0..5; a loss starts the refill clock.
    static void setLives(int n);
    // Starts the refill interval now when lives are below 5 and none is running.
    static void startRefillClock();
    // The refill interval in seconds: 1,800, shortened by the refill perk (item 34, k percent) to
    // 1,800 / (1 + k / 100) cut to whole seconds.
    static int getRefillInterval();
    // Credits the lives whose interval has passed. Returns the seconds to the next life while an
    // interval runs, else -1 (also on the call that credits).
    static int updateLifeRefill();

    // --- unlimited lives -------------------------------------------------------------------------
    static bool hasUnlimitedLives();
    static int getUnlimitedLivesEndTime();
    // end - now while unlimited lives run, else 0.
    static int getUnlimitedLivesSecondsLeft();
    // Extends unlimited lives by `seconds` (from now when none run) and fills the lives.
    static void addUnlimitedLivesTime(int seconds);

    // --- the popup -------------------------------------------------------------------------------
    static LayerLives* create();
    bool init() override;
    // Sets the texts and visibilities from the current state (run every second).
    void refresh();

  protected:
    void onButton(int tag) override;

  protected:
    LayerLives() = default;
    friend class eng::Factory;
};

}  // namespace qb
