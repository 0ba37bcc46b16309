/*
 * Holds one named frame and draws it over the widget's content rectangle. Loading a picture
 * resizes the widget while adaptToFrame_ is set; otherwise the size set by hand stays.
 */
#include "eng/ui/image_view.h"

#include "eng/scene/sprite_frame.h"

namespace eng::ui {

ImageView* ImageView::create() { return createAndInit<ImageView>(); }

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    return createAndInit<ImageView>(name, type);
}

bool ImageView::init() { return init("", TextureResType::PLIST); }

bool ImageView::init(const std::string& name, TextureResType type) {
    if (!Widget::init()) return false;
    loadTexture(name, type);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    name_ = name;
    // While adapting, no target size is passed on, since the size is to come from the picture
    // itself. If no frame results, the old content size remains.
    frame_ = frameFor(name, type, adaptToFrame_ ? Size::ZERO : contentSize_);
    if (adaptToFrame_ && frame_) setContentSize(frame_->getOriginalSize());
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    adaptToFrame_ = ignore;
    if (ignore && frame_) setContentSize(frame_->getOriginalSize());
}

void ImageView::draw(Renderer& renderer, const AffineTransform& transform, float globalZ) {
    drawFrame(renderer, frame_.get(), Rect(Vec2::ZERO, contentSize_), transform, globalZ);
}

}  // namespace eng::ui
