#pragma once

#include <string>

#include "eng/ui/widget.h"

namespace eng::ui {

// A touch-enabled picture. It has no press effect of its own: the game scales and tints its buttons
// itself, and acts on ENDED. A disabled button takes no touches and shows its disabled picture when
// it has one.
class Button : public Widget {
  public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& disabled = "",
                          TextureResType type = TextureResType::PLIST);
    bool init() override;
    bool init(const std::string& normal, const std::string& disabled, TextureResType type);

    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::PLIST);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::PLIST);

    // true (the default): the content size follows the normal picture; false: it is set by hand
    // (layouts give their buttons a size).
    void ignoreContentAdaptWithSize(bool ignore);

    void draw(Renderer& renderer, const AffineTransform& transform, float globalZ) override;

  protected:
    friend class eng::Factory;
    Button() = default;

  private:
    RefPtr<SpriteFrame> normal_, disabled_;
    bool adaptToFrame_ = true;
};

}  // namespace eng::ui
