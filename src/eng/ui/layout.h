#pragma once

#include "eng/ui/widget.h"

namespace eng::ui {

// A panel: a rectangle that groups widgets, optionally filled with a colour. Made touch-enabled it
// claims every touch inside it and, swallowing, keeps those touches from what lies below (a popup's
// backdrop, a screen's shield).
class Layout : public Widget {
  public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { bgType_ = type; }
    void setBackGroundColor(const Color3B& color) { bgColor_ = color; }
    void setBackGroundColorOpacity(uint8_t opacity) { bgOpacity_ = opacity; }

    void draw(Renderer& renderer, const AffineTransform& transform, float globalZ) override;

  protected:
    friend class eng::Factory;
    Layout();

    BackGroundColorType bgType_ = BackGroundColorType::NONE;
    Color3B bgColor_ = Color3B::WHITE;
    uint8_t bgOpacity_ = 255;
};

}  // namespace eng::ui
