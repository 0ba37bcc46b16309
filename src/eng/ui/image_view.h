#pragma once

#include <string>

#include "eng/ui/widget.h"

namespace eng::ui {

// A picture as a widget (not touch-enabled unless asked): a sprite-sheet frame or a file.
class ImageView : public Widget {
  public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::PLIST);
    bool init() override;
    bool init(const std::string& name, TextureResType type);

    void loadTexture(const std::string& name, TextureResType type = TextureResType::PLIST);
    const std::string& getTextureName() const { return name_; }

    // true (the default): the content size follows the picture; false: it is set by hand.
    void ignoreContentAdaptWithSize(bool ignore);

    void draw(Renderer& renderer, const AffineTransform& transform, float globalZ) override;

  protected:
    friend class eng::Factory;
    ImageView() = default;

  private:
    std::string name_;
    RefPtr<SpriteFrame> frame_;
    bool adaptToFrame_ = true;
};

}  // namespace eng::ui
