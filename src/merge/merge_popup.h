#pragma once

#include <functional>
#include <string>

#include "eng/base/color.h"
#include "eng/base/geometry.h"

namespace eng {
class Canvas;
namespace ui {
class Button;
class Text;
}  // namespace ui
class Node;
class Sprite;
class SpriteFrame;
}  // namespace eng

namespace qb {

// What the merge popups share: a black dim of opacity 200 over the whole screen that takes every
// touch, a panel of `size` in the middle (named "Panel", origin at its bottom left) and its close
// button "ButtonClose" in the top right corner calling `onClose`. Returns the panel.
eng::Node* buildMergePopup(eng::Node* layer, const eng::Size& size, std::function<void()> onClose);

// A rounded panel picture of `size` drawn once per name and size, for cards and slots.
eng::SpriteFrame* mergePanelFrame(const std::string& name, const eng::Size& size,
                                  const std::string& style = "panel");

// A label of the merge screens' font at `at` in `parent`.
eng::ui::Text* makeMergeText(eng::Node* parent, eng::Vec2 at, int size, const eng::Color4B& color);

// A picture of w x h pixels painted once by `paint` and kept in the frame cache under `name`.
eng::SpriteFrame* mergeDrawnFrame(const std::string& name, int w, int h,
                                  const std::function<void(eng::Canvas&)>& paint);

}  // namespace qb
