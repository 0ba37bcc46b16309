#pragma once

#include <string>

#include "eng/scene/scene.h"

namespace eng::ui {
class Text;
}

namespace qb {

// The merge screen's tip bubble for short messages; taps on it do nothing.
class ItemTips : public eng::Node {
  public:
    static constexpr const char* kShowTips = "show_tips";
    // The text of the last tip.
    static std::string contentString;
    // Keeps the text and posts "show_tips": every tip bubble shows it.
    static void show(const std::string& text);

    static ItemTips* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    ItemTips() = default;

  private:
    void showContent();

    eng::ui::Text* text_ = nullptr;
};

}  // namespace qb
