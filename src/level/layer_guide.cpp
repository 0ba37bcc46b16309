#include "level/layer_guide.h"

namespace qb {

LayerGuide* LayerGuide::instance = nullptr;

LayerGuide* LayerGuide::create() { return eng::createAndInit<LayerGuide>(); }

bool LayerGuide::init() {
    if (!eng::Layer::init()) return false;
    setVisible(false);
    instance = this;
    return true;
}

LayerGuide::~LayerGuide() {
    if (instance == this) instance = nullptr;
}

bool LayerGuide::tryShowBoosterIntro(eng::Node*, eng::Node*, eng::Node*) { return false; }
bool LayerGuide::tryShowBottomFireBubble(eng::Node*) { return false; }
bool LayerGuide::tryShowBottomTransparentBubble(eng::Node*) { return false; }
bool LayerGuide::tryShowWildBubble(eng::Node*) { return false; }
bool LayerGuide::tryShowBottomWaterBubble(eng::Node*) { return false; }
bool LayerGuide::tryShowMeter0Full(eng::Node*) { return false; }
bool LayerGuide::tryShowMeter2Full(eng::Node*) { return false; }
bool LayerGuide::tryShowMeters02Full(eng::Node*, eng::Node*) { return false; }
bool LayerGuide::tryShowMeters012Full(eng::Node*, eng::Node*, eng::Node*) { return false; }
bool LayerGuide::tryShowMeter1Full(eng::Node*) { return false; }
bool LayerGuide::tryShowMeter3Full(eng::Node*) { return false; }
bool LayerGuide::tryShowPreLevelBooster(eng::Vec2, int) { return false; }

}  // namespace qb
