/*
 * Builds the bar and badge under the given panel and returns pointers to the pieces a caller
 * updates later; the texts start empty and the fill at full width.
 */
#include "events/wheels/win_panel_bar.h"

#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"

namespace qb {

WinPanelBar addWinPanelBar(eng::Node* panel, float x, float y, float width, int height, int backColour,
                           int fillColour) {
    WinPanelBar bar;
    eng::Sprite* back = board_art::panel(backColour, static_cast<int>(width), height);
    back->setPosition(eng::Vec2(x, y));
    panel->addChild(back);
    bar.fill = board_art::panel(fillColour, static_cast<int>(width), height);
    // Scaling x then shrinks the fill towards its left end: 0.25 of a width of 200 shows the first
    // 50.
    bar.fill->setAnchorPoint(eng::Vec2(0, 0.5f));
    bar.fill->setPosition(eng::Vec2(x - width / 2, y));
    panel->addChild(bar.fill, 1);
    bar.text = board_ui::text("", 22);
    bar.text->setPosition(eng::Vec2(x, y));
    panel->addChild(bar.text, 3);
    eng::Sprite* badge = board_art::panel(0xe63946, 48, 40);
    // Fixed in panel space, whatever x and y the bar has.
    badge->setPosition(eng::Vec2(180, 0));
    panel->addChild(badge);
    bar.badge = badge;
    bar.badgeText = board_ui::text("", 24);
    bar.badgeText->setPosition(eng::Vec2(24, 20));
    badge->addChild(bar.badgeText);
    return bar;
}

}  // namespace qb
