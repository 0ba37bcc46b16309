#pragma once

#include <string>

#include "eng/base/color.h"
#include "eng/base/geometry.h"

namespace eng {
class Node;
class Sprite;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace eng

namespace qb {

// Pieces the farm pass and the monthly pass draw alike.
namespace pass_ui {

inline constexpr eng::Color3B kLockedTint{200, 200, 200};
inline constexpr eng::Color3B kDisabledTint{130, 130, 130};

// Opens a pass screen on `layer`: plays `sound`, adds the root (raised on tall screens) with the dim
// behind it and a rounded frame of `colour`, and scales the layer in; returns the root.
eng::Node* openScreen(eng::Node* layer, const char* sound, unsigned colour, eng::Size frame, eng::Vec2 at);
// Scales the layer out and removes it; `reportClosed` posts "check_show_layer" once it is gone, for
// the entry chain.
void closeScreen(eng::Node* layer, bool reportClosed);
// The vertical scroll view of a pass's steps, without a bar, over `size` of content.
eng::ui::ScrollView* stepList(eng::Size view, eng::Size content);
// A green tick on a white disc, for what is collected or reached.
eng::Node* tick(float scale = 1.0f);
// A reward slot: a rounded tile of `colour` with the item's icon and its amount in the middle.
eng::Node* rewardSlot(unsigned colour, eng::Size size, int item, int amount, float iconScale, float textScale,
                      bool bitmapFont);
// A progress bar of `width` whose fill stands at `percent` (0..100); setBarPercent moves it.
eng::Node* progressBar(float width, float height);
void setBarPercent(eng::Node* bar, float percent);
// Adds the looping glow skeleton under the name "light" when absent, or removes it.
void setGlow(eng::Node* slot, bool on, const std::string& skeleton, eng::Vec2 at, float scaleY = 1.0f);
// Greys a button that cannot act and stops it taking touches.
void setButtonActive(eng::ui::Button* button, bool active);

}  // namespace pass_ui

}  // namespace qb
