#pragma once

#include "eng/scene/scene.h"

namespace eng {
class FiniteTimeAction;
class Label;
class Sprite;
}  // namespace eng

namespace qb {

// The wish wheel panel of the level-won screen: creating it credits the tickets the level's counter
// collected; the bar shows the way to the next spin before and after them, running round and starting
// again when the tickets bought one more spin.
class LayerWishWheelWinProgress : public eng::Layer {
  public:
    static constexpr float kBarWidth = 222;
    static constexpr float kStartAfter = 0.7833f;

    // The bar's way for a level that took the tickets from `before` to `after`: percents of the way to
    // the next spin, and whether the number of spins grew (the bar then runs round).
    struct Progress {
        int fromPercent = 0;
        int toPercent = 0;
        bool wrap = false;
        int spinsBefore = 0;
        int spinsAfter = 0;
    };
    static Progress progressOf(int before, int after);

    static LayerWishWheelWinProgress* create();
    bool init() override;

    float barPercent() const { return shown_; }
    const eng::Label* progressText() const { return text_; }
    const eng::Label* spinsText() const { return badgeText_; }
    bool badgeShown() const;

  protected:
    friend class eng::Factory;
    LayerWishWheelWinProgress() = default;

  private:
    void showBar(float percent);
    void showTickets(int tickets);
    eng::FiniteTimeAction* countText(int fromRemainder, int toRemainder);

    eng::Sprite* fill_ = nullptr;
    eng::Node* slider_ = nullptr;
    eng::Label* text_ = nullptr;
    eng::Node* badge_ = nullptr;
    eng::Label* badgeText_ = nullptr;
    float shown_ = 0;
};

}  // namespace qb
