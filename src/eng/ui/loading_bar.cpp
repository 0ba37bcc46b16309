/*
 * Draws a frame over the part of the content rectangle that the percentage covers. init loads the
 * picture before setting the percentage; draw works out the filled width afresh, so changes to
 * size, percentage or direction need no further update.
 */
#include "eng/ui/loading_bar.h"

#include <algorithm>
#include <cmath>

#include "eng/scene/sprite_frame.h"

namespace eng::ui {

LoadingBar* LoadingBar::create() { return createAndInit<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& name, float percent, TextureResType type) {
    return createAndInit<LoadingBar>(name, percent, type);
}

bool LoadingBar::init() { return init("", 0, TextureResType::PLIST); }

bool LoadingBar::init(const std::string& name, float percent, TextureResType type) {
    if (!Widget::init()) return false;
    loadTexture(name, type);
    setPercent(percent);
    return true;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    // Only a bar sized by hand passes its size along; an adapting one takes the picture's.
    frame_ = frameFor(name, type, adaptToFrame_ ? Size::ZERO : contentSize_);
    if (adaptToFrame_ && frame_) setContentSize(frame_->getOriginalSize());
}

void LoadingBar::setPercent(float percent) {
    // NaN would otherwise survive the clamp and draw nonsense.
    percent_ = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore) {
    adaptToFrame_ = ignore;
    if (ignore && frame_) setContentSize(frame_->getOriginalSize());
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& transform, float globalZ) {
    float filled = contentSize_.width * percent_ / 100.0f;
    if (filled <= 0) return;
    // At width 200 and 25 percent, 50 are filled: from x = 0 for LEFT, from x = 150 for RIGHT.
    float x = direction_ == Direction::LEFT ? 0.0f : contentSize_.width - filled;
    drawFrame(renderer, frame_.get(), Rect(x, 0, filled, contentSize_.height), transform, globalZ);
}

}  // namespace eng::ui
