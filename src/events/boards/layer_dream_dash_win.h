#pragma once

#include "eng/scene/scene.h"

namespace eng {
class Label;
class Node;
}  // namespace eng

namespace qb {

// The dream dash panel of the level-won screen: adds startCount tickets when created (12 tickets
// make 3 dice) and fills its ticket bar to the new count, restarting when it passes 12.
class LayerDreamDashWin : public eng::Layer {
  public:
    static constexpr int kTicketsPerBatch = 12;
    static constexpr int kDicePerBatch = 3;
    static constexpr float kBarWidth = 222;
    // Set by the level-won screen to the level's stars just before create().
    static int startCount;
    static LayerDreamDashWin* create();
    bool init() override;
    // Makes the panel visible with its opening, then fills the bar to the new count.
    void show();

    // The bar's percent for a ticket count.
    static float percentOf(int tickets);
    float shownPercent() const { return percent_; }

  protected:
    friend class eng::Factory;
    LayerDreamDashWin() = default;

  private:
    void showTickets(int tickets);
    void setPercent(float percent);

    eng::Node* bar_ = nullptr;
    eng::Node* slider_ = nullptr;
    eng::Node* badge_ = nullptr;
    eng::Label* ticketText_ = nullptr;
    eng::Label* badgeText_ = nullptr;
    float percent_ = 0;
    int before_ = 0;
    int after_ = 0;
    bool shown_ = false;
};

}  // namespace qb
