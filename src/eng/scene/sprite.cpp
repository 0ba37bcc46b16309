/*
 * Creates sprites and ties them to a frame, leaving the pixels to the renderer. The initialisers
 * that take a name look it up in SpriteFrameCache and go on through initWithSpriteFrame(), which
 * runs init() and then setSpriteFrame(). Setting a frame also resizes the node to the picture.
 */
#include "eng/scene/sprite.h"

#include <cstdio>

#include "eng/render/renderer.h"
#include "eng/scene/sprite_frame.h"

namespace eng {

namespace {
// getFrameName() returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoName;
}

Sprite* Sprite::create() { return createAndInit<Sprite>(); }

Sprite* Sprite::create(const std::string& fileName) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithFile(fileName); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
    if (fileName.empty()) {
        // A bare sprite rather than a null node the caller would crash on.
        std::fprintf(stderr, "eng: Sprite::create(\"\"): no file name; using an empty sprite\n");
        return init();
    }
    // File names and sheet frame names share one cache, so no file is opened here.
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getOrPlaceholder(fileName));
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    if (frameName.empty()) {
        std::fprintf(stderr,
                     "eng: Sprite::createWithSpriteFrameName(\"\"): no frame name; using an empty sprite\n");
        return init();
    }
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getOrPlaceholder(frameName));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    // A null frame removes the picture but keeps the size, which a later placeholder can then take
    // over.
    if (frame) setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (frameName.empty()) return;
    // A placeholder takes the size the sprite already has (a layout may have declared it).
    Size fallback = (contentSize_.width > 0 && contentSize_.height > 0) ? contentSize_ : Size(64, 64);
    // The fallback counts only when the name gets its first placeholder. If a 100 x 40 sprite asks
    // first, a 20 x 20 sprite asking later receives the same 100 x 40 frame and is resized to it.
    setSpriteFrame(SpriteFrameCache::getInstance()->getOrPlaceholder(frameName, fallback));
}

const std::string& Sprite::getFrameName() const { return frame_ ? frame_->getName() : kNoName; }

void Sprite::draw(Renderer& renderer, const AffineTransform& transform, float globalZ) {
    // Sprites without a picture only carry actions or children.
    if (!frame_) return;
    renderer.drawSprite(*this, transform, globalZ);
}

}  // namespace eng
