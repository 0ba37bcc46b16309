#pragma once

#include "core/popup_layer.h"

namespace qb {

// Shown between a won level and the level-won screen while the piggy bank saves: drops 3000 to 3999
// coins into the piggy the moment it opens, counts them in, and hands over to the level-won screen.
// The first time it waits for a tap on its hint.
class LayerPiggyBankFill : public PopupLayer {
  public:
    static constexpr int kLayoutEntry = 86;
    static constexpr int kEntryHint = 90;
    static constexpr int kEntryAmount = 79;
    static constexpr int kTextHint = 590;
    static constexpr const char* kTotalName = "Text_PiggyTotal";
    static constexpr int kCountdownSteps = 5;

    static LayerPiggyBankFill* create();
    bool init() override;

    // The coins this fill dropped.
    int getAdded() const { return added_; }
    // The add text's value after `step` of the five countdown steps: 4/5, 3/5, ... 0 of `added`.
    static int countdownValue(int added, int step);

  protected:
    friend class eng::Factory;
    LayerPiggyBankFill() = default;
    void onButton(int tag) override;

  private:
    // Counts the add text down, the first step after `firstDelay`, then hands over after `handOver`.
    void countIn(float firstDelay, float handOver);
    void showAdded(int value);
    void handOver();

    int added_ = 0;
    bool waitingForTap_ = false;
};

}  // namespace qb
