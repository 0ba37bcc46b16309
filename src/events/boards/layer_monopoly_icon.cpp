/*
 * Puts the event's entry on the home screen and keeps its countdown, dice badge and visibility
 * current once a second. attachTo() has to run first, because it creates the parts that refresh()
 * writes to and sets the home node that onTouch() opens the board on.
 */
#include "events/boards/layer_monopoly_icon.h"

#include <algorithm>
#include <string>

#include "core/game_clock.h"
#include "core/sound.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/boards/layer_monopoly.h"
#include "home/scene_home.h"

namespace qb {

LayerMonopolyIcon* LayerMonopolyIcon::create() { return eng::createAndInit<LayerMonopolyIcon>(); }

void LayerMonopolyIcon::attachTo(eng::Node* place, eng::Node* home) {
    place_ = place;
    home_ = home;
    eng::Node* picture = eng::Node::create();
    eng::Sprite* square = board_art::tile(0xffc857);
    square->setScale(0.75f);
    picture->addChild(square);
    eng::Sprite* token = board_art::pawn();
    token->setScale(0.7f);
    token->setPosition(eng::Vec2(4, 4));
    picture->addChild(token);
    parts_ = board_ui::homeIcon(place, 0x2d6a4f, picture, [this] { onTouch(); });
    // This object hangs on home and not on place, so hiding place does not hide the node that owns
    // the timer.
    if (home) home->addChild(this, 0, kName);
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, "monopoly_icon_refresh");
}

void LayerMonopolyIcon::refresh() {
    const int left = LayerMonopoly::getTimeLeft();
    // The place disappears once less than one second is left.
    if (place_) place_->setVisible(left >= 1);
    const int dice = LayerMonopoly::dicePromised();
    parts_.badge->setVisible(dice > 0);
    parts_.badgeText->setString(std::to_string(dice));
    parts_.time->setString(formatDuration(std::max(left, 0)));
}

void LayerMonopolyIcon::onTouch() {
    playSoundEffect("yk_cli_equivalent");
    // With a board already open under home, a tap just makes its sound and no second one is
    // created.
    if (!home_ || home_->getChildByName(LayerMonopoly::kName)) return;
    // A SceneHome takes the board through its popup handling; any other home node gets it as a
    // plain child.
    if (auto* scene = dynamic_cast<SceneHome*>(home_)) {
        scene->addPopup(LayerMonopoly::create(), LayerMonopoly::kName);
    } else {
        home_->addChild(LayerMonopoly::create(), 0, LayerMonopoly::kName);
    }
}

}  // namespace qb
