/*
 * Sets up the full-screen nodes of a tree: scenes, layers and layers filled with a colour. Scene
 * and Layer take their size from one helper, and the LayerColor initialisers build on Layer's. The
 * fill colour is kept as the node's own colour and opacity, and draw() paints with the displayed
 * values of both.
 */
#include "eng/scene/scene.h"

#include "eng/render/renderer.h"
#include "eng/runtime/director.h"

namespace eng {

namespace {

// Scenes and layers cover the visible area and are positioned by their bottom-left corner.
void coverVisibleArea(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The visible size is read once, at init; this code does not follow later changes to it.
    node.setContentSize(Director::getInstance()->getVisibleSize());
}

}  // namespace

Scene* Scene::create() { return createAndInit<Scene>(); }

bool Scene::init() {
    coverVisibleArea(*this);
    return true;
}

Layer* Layer::create() { return createAndInit<Layer>(); }

bool Layer::init() {
    coverVisibleArea(*this);
    return true;
}

LayerColor* LayerColor::create() { return createAndInit<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    return createWith<LayerColor>([&](LayerColor& l) { return l.initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWith<LayerColor>([&](LayerColor& l) { return l.initWithColor(color, width, height); });
}

// The default fill has alpha 0, so draw() paints nothing until the opacity is raised.
bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!initWithColor(color)) return false;
    // This must come after the colour initialiser, which sets the visible size and would overwrite
    // the one asked for.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform, float globalZ) {
    if (displayedOpacity_ == 0) return;
    renderer.drawSolidRect(Rect(Vec2::ZERO, contentSize_), Color4B(displayedColor_, displayedOpacity_),
                           transform, globalZ);
}

}  // namespace eng
