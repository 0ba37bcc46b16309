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
    Layout();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { bgType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return bgType_; }
    void setBackGroundColor(const Color3B& color) { bgColor_ = color; }
    const Color3B& getBackGroundColor() const { return bgColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { bgOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }

    void draw(Renderer& renderer, const AffineTransform& transform, float globalZ) override;

protected:
    BackGroundColorType bgType_ = BackGroundColorType::NONE;
    Color3B bgColor_ = Color3B::WHITE;
    uint8_t bgOpacity_ = 255;
};

}  // namespace eng::ui
