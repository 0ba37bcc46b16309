#pragma once

#include <functional>
#include <string>

#include "eng/scene/scene.h"

namespace eng {
class Label;
class Sprite;
namespace ui {
class Button;
}
}  // namespace eng

namespace qb {

// What the wheels' popups share: a dimmed screen, a panel with a ribbon title that pops open, buttons
// that act on release by tag, and the close: the panel shrinks and the popup leaves 1/3 s later.
// From the first close on no button acts again.
class WheelPopup : public eng::Layer {
  public:
    static constexpr float kRemoveDelay = 1.0f / 3.0f;
    static constexpr int kTagClose = 0;

    eng::Node* panel() const { return panel_; }
    bool isClosing() const { return closing_; }
    // What a release of the button of `tag` does.
    void press(int tag) {
        if (!closing_) onButton(tag);
    }
    // Closes with `sound`; `then` runs once the popup has left its parent (with the parent it had).
    void close(const std::string& sound, std::function<void(eng::Node* parent)> then = nullptr);

  protected:
    // `title` over a panel of `size` in `colour`, on a dim of `dimOpacity`; the open sound plays.
    bool initPopup(const std::string& openSound, const std::string& title, eng::Size size, unsigned colour,
                   int dimOpacity = 150);
    // A text of the panel, wrapped to `box`, at `at` (panel space).
    eng::Label* addText(const std::string& text, float fontSize, eng::Vec2 at, eng::Size box);
    // A button of the panel that calls onButton(tag) on release while the popup is open.
    eng::ui::Button* addButton(const std::string& label, int tag, eng::Vec2 at, eng::Size size);
    // The round close cross at the panel's top right corner (tag 0).
    eng::ui::Button* addCloseCross();
    virtual void onButton(int tag) { (void)tag; }

  private:
    eng::Node* panel_ = nullptr;
    bool closing_ = false;
};

}  // namespace qb
