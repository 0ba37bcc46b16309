#pragma once

#include "eng/base/geometry.h"
#include "eng/base/ref.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/node.h"

namespace eng {
namespace ui {
class LoadingBar;
}
}  // namespace eng

namespace qb {

class BubbleBoardLayer;

// The four colour meters on the board. Popped bubbles of the four basic colours charge them; each fill
// step adds the level's fill rate of the meter ("bombFill"); a full meter glows and can be tapped to
// arm its colour booster on the shooter ball. A meter whose rate is 0 is hidden.
class NodeBoosterMeters : public eng::Node {
  public:
    static constexpr int kLayoutEntry = 473;
    static constexpr int kMetersEntry = 475;
    static constexpr int kMeterEntry = 476;  // + "0".."3"
    static constexpr int kButtonEntry = 35;
    static constexpr int kBarEntry = 56;
    static constexpr int kFullEffectEntry = 481;
    static constexpr int kFullTimelineEntry = 482;
    static constexpr int kMeterCount = 4;
    static constexpr float kFull = 100;
    static constexpr float kFillDelay = 1.0f;
    static constexpr float kBarTime = 0.33f;
    static constexpr float kRelaidY = 240;
    static constexpr float kFlySecondsPerPoint = 0.001f;
    static constexpr float kSpendTime = 0.5f;

    static NodeBoosterMeters* create();
    bool init() override;

    void setBoard(BubbleBoardLayer* board) { board_ = board; }
    BubbleBoardLayer* getBoard() const { return board_; }

    // The meter a basic colour charges (red 0, blue 1, green 2, yellow 3), -1 for other colours.
    static int meterForColour(int colour);
    // The fill rate of meter i from the level settings, 0 when the settings give none.
    static float fillRate(int meter);

    // A popped bubble of `colour` at `position` (board coordinates): its meter becomes the pending one
    // and a particle flies to it. Ignored for other colours and for hidden or full meters.
    void chargeFromBubble(int colour, eng::Vec2 position);
    // One fill step, 1 s from now, for the pending meter: amount x 100 when amount > 0 (a charge
    // overlay passes 100), else the meter's rate x 100; capped at full.
    void fillPendingMeter(float amount);
    // Every meter with some fill drains to 0.
    void clearMeters();
    // Bars show their fill; full meters glow.
    void refresh();

    int getPendingMeter() const { return pending_; }
    float getFill(int meter) const { return isMeter(meter) ? fill_[meter] : 0; }
    eng::Node* getMeterNode(int meter) const { return isMeter(meter) ? meters_[meter] : nullptr; }
    eng::Node* getButton(int meter) const { return isMeter(meter) ? buttons_[meter] : nullptr; }
    eng::ui::LoadingBar* getBar(int meter) const { return isMeter(meter) ? bars_[meter] : nullptr; }
    eng::Node* getFullEffect(int meter) const { return isMeter(meter) ? effects_[meter] : nullptr; }

  private:
    static bool isMeter(int meter) { return meter >= 0 && meter < kMeterCount; }
    void runFillStep(int meter, float amount);
    void offerHints();
    void onMeterReleased(int meter);
    static void armBooster(BubbleBoardLayer& board, int meter);
    // The meter node's position in this node's coordinates.
    eng::Vec2 meterPosition(int meter) const;

    eng::Node* root_ = nullptr;  // children of this node
    eng::RefPtr<eng::ActionTimeline> timeline_;
    int pending_ = -1;
    eng::Node* meters_[kMeterCount] = {};
    eng::Node* buttons_[kMeterCount] = {};
    float fill_[kMeterCount] = {};
    eng::ui::LoadingBar* bars_[kMeterCount] = {};
    eng::Node* effects_[kMeterCount] = {};
    BubbleBoardLayer* board_ = nullptr;  // the board owns this node

  protected:
    NodeBoosterMeters() = default;
    friend class eng::Factory;
};

}  // namespace qb
