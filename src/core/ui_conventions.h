#pragma once

#include <functional>
#include <string>

#include "eng/base/color.h"

namespace eng {
class LayerColor;
class Node;
}  // namespace eng

namespace qb {

// --- the button convention ----------------------------------------------------------------------
inline constexpr float kButtonPressedScale = 0.9f;
inline constexpr eng::Color3B kButtonPressedTint{180, 180, 180};

// Every button of the game: pressed, it shrinks to 0.9 and greys to (180, 180, 180); released over
// it, it returns to 1.0 and white and then `onRelease` gets its tag; dragged off (cancelled), it only
// returns to 1.0 and white; moves do nothing. While `isActive` says false (a closing popup) a press
// does nothing and a release only restores the look. A node that is not a UI widget is left alone.
void addButtonTouchConvention(eng::Node* button, std::function<void(int tag)> onRelease,
                              std::function<bool()> isActive = {});

// --- popups -------------------------------------------------------------------------------------
inline constexpr int kDimOpacityMessage = 200;  // generic popup and both lives popups
inline constexpr int kDimOpacityDefault = 150;  // settings and most other popups
inline constexpr float kTallScreenPopupShift = 80;

// A black layer of the given opacity over the whole of `backdrop`, added to it (so it fades with the
// backdrop). Nothing happens without a backdrop.
eng::LayerColor* addDimLayer(eng::Node* backdrop, int opacity);
// On a tall screen the popup's root sits `shift` points higher (y = shift instead of 0).
void applyTallScreenShift(eng::Node* root, float shift = kTallScreenPopupShift);

// The node at a path of name-table entries below `root` ({3, 4, 11}: the close button in the
// panel); nullptr when one is missing.
eng::Node* findByEntries(eng::Node* root, std::initializer_list<int> entries);
// The direct child named by a name-table entry; nullptr when `parent` is null or has none.
eng::Node* childByEntry(eng::Node* parent, int entry);
// Shows or hides a node a layout may lack (nothing for null).
void showNode(eng::Node* node, bool visible);
// The direct child "Text" (the label of a button or title holder); nullptr when none.
eng::Node* textChild(eng::Node* parent);

}  // namespace qb
