#pragma once

#include <string>

#include "eng/action/percent_target.h"
#include "eng/ui/widget.h"

namespace eng::ui {

// A bar filled to a percent, 0..100 (values outside are clamped: callers pass ratios such as
// 199/198). The picture is drawn over the filled part, from the left or from the right. ProgressTo
// fills it over time.
class LoadingBar : public Widget, public PercentTarget {
  public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, float percent = 0,
                              TextureResType type = TextureResType::PLIST);
    bool init() override;
    bool init(const std::string& name, float percent, TextureResType type);

    void loadTexture(const std::string& name, TextureResType type = TextureResType::PLIST);

    void setPercent(float percent) override;
    float getPercent() const override { return percent_; }
    void setDirection(Direction d) { direction_ = d; }

    // true (the default): the content size follows the picture; false: it is set by hand.
    void ignoreContentAdaptWithSize(bool ignore);

    void draw(Renderer& renderer, const AffineTransform& transform, float globalZ) override;

  protected:
    friend class eng::Factory;
    LoadingBar() = default;

  private:
    RefPtr<SpriteFrame> frame_;
    float percent_ = 0;
    Direction direction_ = Direction::LEFT;
    bool adaptToFrame_ = true;
};

}  // namespace eng::ui
