/*
 * Fills the panel's rectangle with its background colour, tinted by the displayed colour and
 * opacity, when the type is SOLID.
 */
#include "eng/ui/layout.h"

#include "eng/render/renderer.h"

namespace eng::ui {

Layout* Layout::create() { return createAndInit<Layout>(); }

Layout::Layout() { anchor_ = Vec2::ANCHOR_BOTTOM_LEFT; }

bool Layout::init() { return Widget::init(); }

void Layout::draw(Renderer& renderer, const AffineTransform& transform, float globalZ) {
    if (bgType_ != BackGroundColorType::SOLID) return;
    const Color3B& tint = getDisplayedColor();
    // Multiplies two 0..255 values as fractions, rounding to nearest: 255 leaves the other value
    // unchanged, and 128 with 128 gives 64.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    Color4B fill(mul(bgColor_.r, tint.r), mul(bgColor_.g, tint.g), mul(bgColor_.b, tint.b),
                 mul(bgOpacity_, getDisplayedOpacity()));
    if (fill.a == 0) return;
    renderer.drawSolidRect(Rect(Vec2::ZERO, contentSize_), fill, transform, globalZ);
}

}  // namespace eng::ui
