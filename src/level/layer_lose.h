#pragma once

#include "core/popup_layer.h"

namespace qb {

// The level-lost screen: it takes a life, shows what the pops paid during the level, logs the loss
// and offers going home or retrying through the pre-level popup. The life is taken and the loss
// logged when the screen is built, before the player chooses.
//
// Only one lost screen is shown per level: while one is on screen, create() gives nullptr (adding a
// null child does nothing), so a second "show_lose" takes no second life.
class LayerLose : public PopupLayer {
  public:
    static constexpr const char* kName = "LayerLose";
    static constexpr int kLayoutEntry = 706;
    static constexpr int kEntryHome = 712;
    static constexpr int kEntryRetry = 713;
    static constexpr int kTagHome = 1;
    static constexpr int kTagRetry = 2;
    static constexpr int kPlayLevelNameEntry = 772;
    static constexpr const char* kButtonSound = "itemtaped";
    static constexpr const char* kLoseSound = "yk_mak_native";

    static LayerLose* create();
    bool init() override;
    ~LayerLose() override;

    // Fills the coin block: the pops' coins, no level coins, and their total.
    void refresh();

    // The share of the board's bubbles still standing, in tenths, as the loss analytics log it:
    // bubbles x 10 / start in single precision, truncated; 0 without a start count, at most 10.
    static int leftBubblesTenths(int bubbles, int startBubbles);

  protected:
    void onButton(int tag) override;

  private:
    void takeLifeAndLog();
    bool acted_ = false;

  protected:
    LayerLose() = default;
    friend class eng::Factory;
};

}  // namespace qb
