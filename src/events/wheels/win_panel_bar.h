#pragma once

namespace eng {
class Label;
class Node;
class Sprite;
}  // namespace eng

namespace qb {

// The pieces of a ticket event's level-won panel that every such panel draws alike: a bar with its
// back and fill at (x, y), the progress text on it, and the red badge on the right with its count.
struct WinPanelBar {
    eng::Sprite* fill = nullptr;  // anchored at its left end; its x scale is the share shown
    eng::Label* text = nullptr;
    eng::Node* badge = nullptr;
    eng::Label* badgeText = nullptr;
};

WinPanelBar addWinPanelBar(eng::Node* panel, float x, float y, float width, int height, int backColour,
                           int fillColour);

}  // namespace qb
