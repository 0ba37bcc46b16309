#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "eng/base/geometry.h"

namespace eng {
class Label;
class Node;
class SpriteFrame;
}  // namespace eng

namespace qb {

// The pictures of the dream dash and the piggy bank, drawn once and kept in the frame cache.

// A frame the art rules draw in `style` with the given colours ("" keeps the style's own).
eng::SpriteFrame* dashStyledFrame(const std::string& name, eng::Size size, const std::string& style,
                                  const std::string& color = "", const std::string& border = "",
                                  const std::string& glyph = "");
// The board's meadow with the winding road through the squares' points (720 x 1600, the art's
// 1280 rows in the middle).
eng::SpriteFrame* dashBoardFrame();
// One square of the road: a rounded stone tile; the start square is gold.
eng::SpriteFrame* dashSquareFrame(bool start);
// The player's pawn, a glossy board-game piece.
eng::SpriteFrame* dashPawnFrame();
// The map of the five boards: islands joined by a dotted sea route (720 x 1600).
eng::SpriteFrame* dashMapFrame();
// The board's decoration of tier stage 1..4: a grove that grows with every tier.
eng::SpriteFrame* dashTreeFrame(int stage);
// A soft golden glow the size of the coin meter.
eng::SpriteFrame* dashGlowFrame();
// A pink piggy bank, whole or broken open.
eng::SpriteFrame* piggyFrame(bool broken);

// A popup of the event drawn in code: a dim layer of `dimOpacity` that takes every touch below it and
// a panel of `size` in the middle of the screen (80 points up on tall screens), with its title.
// Returns the panel; its origin is its lower-left corner.
eng::Node* addDashPopupPanel(eng::Node* layer, eng::Size size, const std::string& title, int dimOpacity);
// A rounded button of the event with a label (or a glyph), acting by the game's touch convention.
eng::Node* addDashButton(eng::Node* parent, const std::string& frameName, eng::Size size,
                         const std::string& color, const std::string& text, int tag, eng::Vec2 at,
                         std::function<void(int)> onRelease, std::function<bool()> isActive = {});

// Puts the drawn piggy (whole or broken) in place of a popup panel's "Image_PiggyCoin" picture.
void showPiggyPicture(eng::Node* panel, bool broken);

// A label in the game's west font with a dark outline, centred at `at` on `parent`; a text of the
// tables gets the room it has there as `box`, which it is fitted into.
eng::Label* addDashLabel(eng::Node* parent, const std::string& text, float size, eng::Vec2 at,
                         eng::Size box = eng::Size::ZERO);

// A help popup's body: the texts of `rules` centred one under another from `topY` down by `step`,
// and the close cross at `closeAt`, which plays its sound and removes `layer` a third of a second
// later, once (`closing` stays set from the tap).
void addDashHelpBody(eng::Node* layer, eng::Node* panel, std::initializer_list<int> rules, float fontSize,
                     float topY, float step, int closeTag, eng::Vec2 closeAt, bool& closing);

}  // namespace qb
