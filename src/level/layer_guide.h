#pragma once

#include "eng/scene/scene.h"

namespace qb {

// Stand-in of the tutorial finger-guide overlay: it exists (hidden) on each level screen and is the
// instance the HUD and the colour meters ask for their one-time hints, but no hint is built yet, so
// each hint operation shows nothing and answers false.
class LayerGuide : public eng::Layer {
  public:
    static LayerGuide* create();
    bool init() override;
    ~LayerGuide() override;

    // The overlay created last (nullptr once it is gone).
    static LayerGuide* instance;

    // HUD hints of the early levels.
    bool tryShowBoosterIntro(eng::Node* shooterPanel, eng::Node* shooterBubble, eng::Node* nextBubble);
    bool tryShowBottomFireBubble(eng::Node* target);
    bool tryShowBottomTransparentBubble(eng::Node* target);
    bool tryShowWildBubble(eng::Node* target);
    bool tryShowBottomWaterBubble(eng::Node* target);
    // Colour-meter hints.
    bool tryShowMeter0Full(eng::Node* meter0);
    bool tryShowMeter2Full(eng::Node* meter2);
    bool tryShowMeters02Full(eng::Node* meter0, eng::Node* meter2);
    bool tryShowMeters012Full(eng::Node* meter0, eng::Node* meter2, eng::Node* meter1);
    bool tryShowMeter1Full(eng::Node* meter1);
    bool tryShowMeter3Full(eng::Node* meter3);
    // The pre-level popup's hint for the booster that unlocks on the current level.
    bool tryShowPreLevelBooster(eng::Vec2 worldPosition, int item);

  protected:
    LayerGuide() = default;
    friend class eng::Factory;
};

}  // namespace qb
