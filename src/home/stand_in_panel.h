#pragma once

#include <functional>
#include <string>

#include "eng/base/geometry.h"

namespace eng {
class Node;
namespace ui {
class Button;
}
}  // namespace eng

namespace qb {

// Pieces the stand-in screens share until their real layouts arrive.

// The game's press convention on `button`: scale 0.9 and grey (180, 180, 180) while held, back on
// release or cancel; a release plays the button sound and calls `onTap`.
void bindPressConvention(eng::ui::Button* button, std::function<void()> onTap);

// A rounded button with a centred label (fitted into the button) that acts on release, pressed
// with the game's convention (scale 0.9 and grey (180, 180, 180) while held).
eng::ui::Button* makeLabelButton(const std::string& label, const eng::Size& size,
                                 std::function<void()> onTap);

// Fills `layer` with a dim backdrop that swallows every touch, a rounded panel in the middle and a
// close button "X" on it that calls `onClose`.
void buildClosablePanel(eng::Node* layer, std::function<void()> onClose);

}  // namespace qb
