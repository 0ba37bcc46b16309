#pragma once

#include <functional>
#include <string>

#include "eng/scene/scene.h"

namespace eng::ui {
class Button;
class ScrollView;
class Text;
}  // namespace eng::ui

namespace qb {

// What the merge game's popups share: the open sound, a black backdrop of opacity 200 that takes
// every touch, a panel of a given size in the middle with its title and close button, and the close
// sequence (sound, the panel shrinks, removal 1/3 s later; from the first call on nothing acts
// again).
class LayerMergePopup : public eng::Layer {
  public:
    static constexpr float kRemoveDelay = 1.0f / 3.0f;

    eng::Node* panel() const { return panel_; }
    eng::ui::Text* title() const { return title_; }
    bool isClosing() const { return closing_; }
    void close();

  protected:
    // Builds the backdrop and the panel; `titleText` goes into the title.
    bool initPopup(const eng::Size& panelSize, const std::string& titleText, int dimOpacity = 200);
    // A label button in the popup's convention that does nothing once the popup closes.
    eng::ui::Button* addButton(eng::Node* parent, const std::string& name, const std::string& label,
                               const eng::Size& size, eng::Vec2 position, std::function<void()> onTap);
    // A text in the panel's brown, fitted into `box`.
    eng::ui::Text* addText(eng::Node* parent, const std::string& text, float fontSize, eng::Vec2 position,
                           const eng::Size& box);
    // A vertical scroll view without scroll bar, centred across the panel with its bottom at `bottom`.
    eng::ui::ScrollView* addScrollView(const std::string& name, const eng::Size& size, float bottom);
    virtual void onClosed() {}

  private:
    eng::Node* panel_ = nullptr;
    eng::ui::Text* title_ = nullptr;
    bool closing_ = false;
};

}  // namespace qb
