#pragma once

#include "eng/scene/scene.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace qb {

// The monopoly panel of the level-won screen: creating it adds the level's stars to the tickets;
// its bar then runs from the tickets before to the tickets after (past 12 it fills, starts again and
// the dice badge grows by 3).
class LayerMonopolyWin : public eng::Layer {
  public:
    static constexpr int kTicketsPerDie = 12;
    static constexpr float kStartDelay = 0.78333f;
    static constexpr float kFillSeconds = 1.0f;
    static LayerMonopolyWin* create(int stars);
    bool init(int stars);
    void update(float dt) override;
    // What the bar shows `t` (0..1) through the fill: the tickets of the current dozen (12 at a
    // completed one) and the bar's percent.
    static int counterAt(int before, int after, float t);
    static float percentAt(int before, int after, float t);

  protected:
    friend class eng::Factory;
    LayerMonopolyWin() = default;

  private:
    void redraw(float t);
    int before_ = 0, after_ = 0;
    float elapsed_ = 0;
    eng::Label* counter_ = nullptr;
    eng::Label* badgeText_ = nullptr;
    eng::Sprite* badge_ = nullptr;
    eng::Sprite* fill_ = nullptr;
    eng::Sprite* marker_ = nullptr;
};

}  // namespace qb
