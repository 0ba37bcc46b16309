#pragma once

#include "eng/scene/scene.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace qb {

// The shell tower panel of the level-won screen: the level-won screen has added this win's ticket;
// the bar fills from the tickets before it to the tickets now over 2 s, and the free-climb badge
// shows at 10.
class LayerShellWin : public eng::Layer {
  public:
    static constexpr float kFillRate = 0.5f;
    static LayerShellWin* create();
    bool init() override;
    void update(float dt) override;
    // The counter and the bar's percent at fill progress p (0..1) with t tickets now.
    static int counterAt(int tickets, float progress);
    static float percentAt(int tickets, float progress);

  protected:
    friend class eng::Factory;
    LayerShellWin() = default;

  private:
    void redraw();
    int tickets_ = 0;
    float progress_ = 0;
    eng::Label* counter_ = nullptr;
    eng::Sprite* fill_ = nullptr;
    eng::Sprite* marker_ = nullptr;
    eng::Sprite* badge_ = nullptr;
};

}  // namespace qb
