/*
 * Puts the treasure wheel's icon on its place of the home screen and keeps it current. attachTo
 * builds the picture and the tappable icon, refreshes it once, then repeats the refresh every
 * second. Each refresh asks LayerSaleTreasureWheel for the time left and the pending spins, so no
 * event state is kept here.
 */
#include "events/wheels/treasure_wheel_icon.h"

#include <string>

#include "core/game_clock.h"
#include "core/sound.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/wheels/layer_sale_treasure_wheel.h"
#include "events/wheels/wheel_art.h"
#include "home/scene_home.h"

namespace qb {

namespace {
// The second four repeat the first, so segments opposite each other share a colour.
constexpr std::array<unsigned, 8> kIconColours = {0xffd60a, 0xf77f00, 0xfcbf49, 0xd62828,
                                                  0xffd60a, 0xf77f00, 0xfcbf49, 0xd62828};
}

TreasureWheelIcon* TreasureWheelIcon::create() { return eng::createAndInit<TreasureWheelIcon>(); }

void TreasureWheelIcon::attachTo(eng::Node* place, eng::Node* home) {
    place_ = place;
    eng::Node* picture = eng::Node::create();
    eng::Sprite* wheel = wheel_art::wheel("treasure_coins", kIconColours, 66, true);
    picture->addChild(wheel);
    eng::Sprite* pointer = wheel_art::pointer();
    pointer->setScale(0.28f);
    pointer->setPosition(eng::Vec2(0, 30));
    picture->addChild(pointer, 1);
    picture->addChild(wheel_art::hub(0xd62828, 22), 1);
    // Has to come before refresh(), which writes through these parts without a check.
    parts_ = board_ui::homeIcon(place, 0x023e8a, picture, [this] { onButton(); });
    if (home) home->addChild(this, 0, kName);
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, "treasure_wheel_icon_refresh");
}

void TreasureWheelIcon::refresh() {
    const int left = LayerSaleTreasureWheel::getTimeLeft();
    if (place_) place_->setVisible(left >= 1);
    // With no time left the hidden icon's texts stay as they were.
    if (left < 1) return;
    parts_.time->setString(formatDuration(left));
    const int spins = LayerSaleTreasureWheel::getPendingSpins();
    parts_.badge->setVisible(spins > 0);
    parts_.badgeText->setString(std::to_string(spins));
}

void TreasureWheelIcon::onButton() {
    playSoundEffect("yk_cli_equivalent");
    SceneHome::showLayer(LayerSaleTreasureWheel::kLayerId);
}

}  // namespace qb
