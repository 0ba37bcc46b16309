#pragma once

#include <string>

namespace eng {
class Node;
namespace ui {
class Text;
}
}  // namespace eng

namespace qb {

// The plain-text line that the events' level-won panels show until their layouts arrive:
// a label named "Text" at the panel's origin (the level-won screen places the panel).
eng::ui::Text* setWinPanelText(eng::Node* panel, const std::string& text);

}  // namespace qb
