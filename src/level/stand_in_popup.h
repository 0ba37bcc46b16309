#pragma once

#include <string>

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

}  // namespace qb
