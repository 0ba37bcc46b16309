#pragma once

#include <functional>
#include <string>

#include "eng/base/color.h"
#include "eng/base/geometry.h"

namespace eng {
class Label;
class Node;
namespace ui {
class Button;
}
}  // namespace eng

namespace qb {

// Pieces the monopoly, tower and tournament screens share.
namespace board_ui {

// A label with a dark outline, centred on its position.
eng::Label* text(const std::string& s, float size, eng::Color3B colour = eng::Color3B::WHITE);
// The same with a text of the table, fitted into `box` when it is not empty.
eng::Label* text(int textId, float size, eng::Size box = eng::Size::ZERO,
                 eng::Color3B colour = eng::Color3B::WHITE);
// A full-screen layer of `opacity` (black unless told) that swallows every touch below it.
eng::Node* dim(eng::Node* parent, int opacity, eng::Color3B colour = eng::Color3B::BLACK);
// A rounded button with a label that acts on release (the game's press convention).
eng::ui::Button* button(const std::string& label, eng::Size size, std::function<void()> onTap);
eng::ui::Button* button(int textId, eng::Size size, std::function<void()> onTap);
// A button of a picture already in the frame cache, with the same convention.
eng::ui::Button* pictureButton(const std::string& frame, std::function<void()> onTap);
// The pieces of an event's home icon: a round button holding the event's picture, the countdown
// under it and a badge with a number at its corner.
struct HomeIconParts {
    eng::Node* button = nullptr;
    eng::Label* time = nullptr;
    eng::Node* badge = nullptr;
    eng::Label* badgeText = nullptr;
};
HomeIconParts homeIcon(eng::Node* place, unsigned colour, eng::Node* picture, std::function<void()> onTap);
// The layer's parent that flights of credited rewards play on: the home scene when there is one,
// else `fallback` (they never ride a popup that removes itself).
eng::Node* flightParent(eng::Node* fallback);
// Runs `fn` on `node` after `delay` seconds (stopped with the node's actions).
void after(eng::Node* node, float delay, std::function<void()> fn);
// `at` of `from`'s space in `to`'s space.
eng::Vec2 convert(eng::Node* from, eng::Node* to, eng::Vec2 at);

}  // namespace board_ui

}  // namespace qb
