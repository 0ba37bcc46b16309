/*
 * Redirects the drawing of chosen nodes into a texture and shows the result through an owned
 * sprite. init() links texture, frame and sprite once, and later captures only change the pixels
 * behind them. begin() pushes the texture as a target on the Director's capture renderer,
 * visitNode() draws onto it and end() pops it. When there is no capture renderer, begin() leaves
 * capturing_ false and the other two do nothing.
 */
#include "eng/scene/render_texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "eng/render/renderer.h"
#include "eng/render/texture.h"
#include "eng/runtime/director.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"

namespace eng {

RenderTexture* RenderTexture::create(int width, int height) {
    return createAndInit<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "eng: RenderTexture %d x %d: the size must be positive\n", width, height);
        return false;
    }
    texture_ = Texture::create(width, height);
    if (!texture_) return false;
    Size size(static_cast<float>(width), static_cast<float>(height));
    frame_ = SpriteFrame::create("render texture", size);
    frame_->setTexture(texture_.get());
    sprite_ = Sprite::createWithSpriteFrame(frame_.get());
    sprite_->setFlippedY(true);
    sprite_->setPosition(size.width / 2, size.height / 2);
    setContentSize(size);
    return true;
}

void RenderTexture::begin() {
    // A repeated begin() is ignored, so one push is always matched by the single pop in end().
    if (capturing_) return;
    renderer_ = Director::getInstance()->getCaptureRenderer();
    if (!renderer_) return;
    renderer_->pushTarget(texture_.get());
    capturing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    // Filling writes straight to the pixels, so it takes effect even when begin() finds no capture
    // renderer.
    clear(r, g, b, a);
    begin();
}

void RenderTexture::visitNode(Node* node) {
    if (!capturing_ || !node) return;
    Node* parent = node->getParent();
    AffineTransform placement = parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY;
    node->visit(*renderer_, placement, 0.0f);
}

void RenderTexture::end() {
    if (!capturing_) return;
    renderer_->popTarget();
    renderer_ = nullptr;
    capturing_ = false;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // Out-of-range components are clamped, then rounded: 0.5 becomes 127.5 and is stored as 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const uint8_t px[4] = {byte(r), byte(g), byte(b), byte(a)};
    uint32_t value;
    // Copying the bytes keeps them in r, g, b, a order in memory on any byte order, which shifting
    // them into an integer would not.
    std::memcpy(&value, px, 4);
    std::fill(texture_->pixels().begin(), texture_->pixels().end(), value);
    texture_->markDirty();
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& transform, float globalZ) {
    sprite_->visit(renderer, transform, globalZ);
}

}  // namespace eng
