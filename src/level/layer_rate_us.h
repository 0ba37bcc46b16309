#pragma once

#include "core/popup_layer.h"

namespace qb {

// Asks the player to rate the game, on a few fixed levels, at most once a run and never again once
// the rate button was pressed twice. Every button closes it and lets the home scene go on with its
// chain of popups; the rate button also opens the store page.
//
// Store: int "good_time" (presses of the rate button, kept forever).
class LayerRateUs : public PopupLayer {
  public:
    static constexpr const char* kName = "LayerRateUs";
    static constexpr const char* kPressesKey = "good_time";
    static constexpr int kLayoutEntry = 1532;
    static constexpr int kEntryBody = 12;
    static constexpr int kEntryDetail = 1539;
    static constexpr int kEntryRate = 1541;
    static constexpr int kEntryLater = 1542;
    static constexpr int kTagRate = 2;

    // Current level among 7, 20, 38, 49, 62, 79, 95, 123, 150, "good_time" at most 1, and not yet
    // shown in this run.
    static bool canShow();
    // The level rule alone.
    static bool isRateLevel(int level);

    static LayerRateUs* create();
    bool init() override;

    // Set once the popup has been built in this run (not stored).
    static bool hasShow;

  protected:
    void onButton(int tag) override;

  protected:
    LayerRateUs() = default;
    friend class eng::Factory;
};

}  // namespace qb
