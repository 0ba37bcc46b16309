#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace qb {

// Pieces for the level's screens that later work replaces: they say plainly what they stand for.

// A message that rises over the screen's middle and fades, for a tap on something that cannot act
// yet (so the tap is answered rather than silently dropped). A newer notice replaces one still
// showing under the same parent.
void showStandInNotice(eng::Node* parent, const std::string& text);
inline constexpr const char* kStandInNoticeName = "StandInNotice";

// Fills `layer` with the closable stand-in panel (dim backdrop, panel, close button "X" calling
// `onClose`), a message on the panel and a row of labelled buttons at its foot, named "Button1",
// "Button2", ... in order.
struct StandInButton {
    std::string label;
    std::function<void()> onTap;
};
void buildStandInPopup(eng::Node* layer, const std::string& message, std::function<void()> onClose,
                       std::vector<StandInButton> buttons);
inline constexpr const char* kStandInMessageName = "Message";

}  // namespace qb
