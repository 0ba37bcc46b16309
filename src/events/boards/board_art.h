#pragma once

#include <functional>
#include <string>

namespace eng {
class Canvas;
class Sprite;
}  // namespace eng

namespace qb {

// The pictures of the event boards and the players, painted once into the frame cache.
namespace board_art {

// A square of the ring in its colour (a hex RGB value).
eng::Sprite* tile(unsigned colour);
// Building `index` (0..11): houses at first, taller blocks later.
eng::Sprite* building(int index);
// An empty plot waiting for its building.
eng::Sprite* site();
eng::Sprite* pawn();
// A die showing `value` (1..6).
eng::Sprite* die(int value);
eng::Sprite* plane();
eng::Sprite* gift();
// A scallop shell, closed or opened.
eng::Sprite* shell(bool open);
eng::Sprite* ghost();
// A gold five-pointed star.
eng::Sprite* star();
// A floor of the tower; the current one is lit.
eng::Sprite* floorSlab(bool lit);
// A plain rounded panel in a colour, and the name of its frame (painted when first asked for).
eng::Sprite* panel(unsigned colour, int width, int height);
std::string panelFrame(unsigned colour, int width, int height);
// A lit ball of `diameter` pixels in a colour.
eng::Sprite* disc(unsigned colour, int diameter);
// The player pictures: a face in a round frame, each of the kAvatars told apart by its hair, skin
// and colours. Frame "ino_unmar_many_to_many" + (index + 1) + ".png"; an index out of range reads 0.
inline constexpr int kAvatars = 30;
inline constexpr int kAvatarSide = 96;
std::string avatarFrame(int index);
eng::Sprite* avatar(int index);
// A picture of w x h pixels painted once into the frame cache under `name` (pixel space, y down).
eng::Sprite* paintedOnCanvas(const std::string& name, int w, int h,
                             const std::function<void(eng::Canvas&)>& paint);

}  // namespace board_art

}  // namespace qb
