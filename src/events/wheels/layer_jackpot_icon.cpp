/*
 * Shows the jackpot on the home screen as a small picture with a countdown and a ball badge.
 * Attaching builds the picture, turns tickets into balls and starts a refresh every second, which
 * also hides the place once the event's time is up. A tap opens the jackpot scene.
 */
#include "events/wheels/layer_jackpot_icon.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/sound.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/wheels/layer_jackpot.h"

namespace qb {

namespace {

// Days (from one day on) and h:m:s of the seconds left.
std::string countdown(int seconds) {
    // Negative time counts as zero. For example, 90061 s gives "1d 01:01:01", while 3661 s gives
    // "01:01:01" without days.
    const int s = std::max(seconds, 0);
    char text[48];
    if (s >= 86400) {
        std::snprintf(text, sizeof text, "%dd %02d:%02d:%02d", s / 86400, s % 86400 / 3600, s % 3600 / 60,
                      s % 60);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s % 3600 / 60, s % 60);
    }
    return text;
}

}  // namespace

LayerJackpotIcon* LayerJackpotIcon::create() { return eng::createAndInit<LayerJackpotIcon>(); }

void LayerJackpotIcon::attachTo(eng::Node* place, eng::Node* home) {
    place_ = place;
    // A ball over three slots.
    eng::Node* picture = eng::Node::create();
    for (int i = -1; i <= 1; ++i) {
        eng::Sprite* slot = board_art::panel(i == 0 ? 0xffd60a : 0x4361ee, 120, 120);
        slot->setScale(22 / 120.0f, 30 / 120.0f);
        slot->setPosition(eng::Vec2(i * 24.0f, -18));
        picture->addChild(slot);
    }
    eng::Sprite* ball = board_art::disc(0xe5e5e5, 32);
    ball->setPosition(eng::Vec2(0, 14));
    picture->addChild(ball);
    // The icon's parts must exist before refresh() runs, because it writes to the badge and time
    // labels unchecked.
    parts_ = board_ui::homeIcon(place, 0x3a0ca3, picture, [this] { onTouch(); });
    if (home) home->addChild(this, 0, kName);
    // Done before the first refresh so that a ball gained from tickets is already counted in the
    // badge.
    LayerJackpot::convertTickets();
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, "jackpot_icon_refresh");
}

void LayerJackpotIcon::refresh() {
    const int left = LayerJackpot::getTimeLeft();
    if (place_) place_->setVisible(left > 0);
    const int balls = LayerJackpot::getBalls();
    parts_.badge->setVisible(balls > 0);
    parts_.badgeText->setString(std::to_string(balls));
    parts_.time->setVisible(left > 0);
    parts_.time->setString(countdown(left));
}

void LayerJackpotIcon::onTouch() {
    playSoundEffect("yk_for_short");
    LayerJackpot::openScene();
}

}  // namespace qb
