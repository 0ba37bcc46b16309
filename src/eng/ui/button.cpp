/*
 * Shows one of two frames over the content rectangle. Both create overloads lead to init, which
 * enables touches and loads the pictures; while adaptToFrame_ is set, the normal picture also
 * dictates the content size.
 */
#include "eng/ui/button.h"

#include "eng/scene/sprite_frame.h"

namespace eng::ui {

Button* Button::create() { return createAndInit<Button>(); }

Button* Button::create(const std::string& normal, const std::string& disabled, TextureResType type) {
    return createAndInit<Button>(normal, disabled, type);
}

bool Button::init() { return init("", "", TextureResType::PLIST); }

bool Button::init(const std::string& normal, const std::string& disabled, TextureResType type) {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    // The normal picture goes first because it may set contentSize_, which loading the disabled
    // one then reads.
    loadTextureNormal(normal, type);
    loadTextureDisabled(disabled, type);
    return true;
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normal_ = frameFor(name, type, adaptToFrame_ ? Size::ZERO : contentSize_);
    if (adaptToFrame_ && normal_) setContentSize(normal_->getOriginalSize());
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabled_ = frameFor(name, type, contentSize_);
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
    adaptToFrame_ = ignore;
    // Switching adaptation off leaves the current size in place until someone sets another.
    if (ignore && normal_) setContentSize(normal_->getOriginalSize());
}

void Button::draw(Renderer& renderer, const AffineTransform& transform, float globalZ) {
    // Without a disabled picture, a disabled button keeps showing the normal one.
    SpriteFrame* frame = !enabled_ && disabled_ ? disabled_.get() : normal_.get();
    drawFrame(renderer, frame, Rect(Vec2::ZERO, contentSize_), transform, globalZ);
}

}  // namespace eng::ui
