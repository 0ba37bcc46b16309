#pragma once

#include <array>
#include <string>

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace qb {

// The pictures of the prize wheels: a disc of eight coloured segments with a gold rim and bulbs, the
// pointer over it and the hub, painted once into the frame cache.
namespace wheel_art {

// A wheel of `diameter` pixels whose segment i (colour i, hex RGB) is centred where wheel_spin puts it.
eng::Sprite* wheel(const std::string& key, const std::array<unsigned, 8>& colours, int diameter,
                   bool clockwise);
// The gold arrow that stands over the wheel's top, pointing down.
eng::Sprite* pointer();
// The round cap over the wheel's centre.
eng::Sprite* hub(unsigned colour, int diameter);
// The glowing wedge laid over the segment under the pointer once a wheel has landed.
eng::Sprite* highlight(int diameter);
// Places `child` on `wheel` at segment `segment`, `fromCentre` pixels out, turned to read outwards.
void placeOnSegment(eng::Node* wheel, eng::Node* child, int segment, bool clockwise, float fromCentre);
// An item's picture scaled to fit `side` points (nullptr for an item without one).
eng::Node* itemPicture(int item, float side);
// The frame of a wheel screen on `layer`: the open sound, a dim, a root holding a panel of `colour` and
// `panelSize` below `top` and the title in `titleColour`. The root pops in; returns it.
eng::Node* screenFrame(eng::Node* layer, unsigned colour, float panelWidth, float panelHeight, float top,
                       const std::string& title, unsigned titleColour);

}  // namespace wheel_art

}  // namespace qb
