/*
 * Keeps a home icon in step with its event through the function pointers in event_, and opens the
 * event's map on a tap. attachIcon() stores them before its first refresh(), which then repeats
 * every second.
 */
#include "events/wheels/ticket_run_icon.h"

#include <string>

#include "core/game_clock.h"
#include "core/sound.h"
#include "eng/scene/label.h"
#include "home/scene_home.h"

namespace qb {

void TicketRunIcon::attachIcon(eng::Node* place, eng::Node* home, const Event& event, unsigned colour,
                               eng::Node* picture, const char* name) {
    event_ = event;
    place_ = place;
    home_ = home;
    parts_ = board_ui::homeIcon(place, colour, picture, [this] { onTouch(); });
    if (home) home->addChild(this, 0, name);
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, "ticket_run_icon_refresh");
}

void TicketRunIcon::refresh() {
    // Without a timeLeft function the event counts as over (-1) and the place is hidden; at
    // exactly 0 it still shows.
    const int left = event_.timeLeft ? event_.timeLeft() : -1;
    if (place_) place_->setVisible(left >= 0);
    if (left < 0) return;
    parts_.time->setString(formatDuration(left));
    const bool enough = event_.enough();
    parts_.badge->setVisible(enough);
    if (enough) parts_.badgeText->setString(std::to_string(static_cast<int>(event_.playable())));
}

void TicketRunIcon::onTouch() {
    playSoundEffect("yk_cli_equivalent");
    // A map or busy layer already on the home node means the event is open, so a second tap adds
    // nothing.
    if (!home_ || home_->getChildByName(event_.mapName) ||
        (event_.busyName && home_->getChildByName(event_.busyName)))
        return;
    eng::Node* map = event_.createMap();
    if (!map) return;
    if (auto* scene = dynamic_cast<SceneHome*>(home_)) {
        scene->addPopup(map, event_.mapName);
    } else {
        home_->addChild(map, 1, event_.mapName);
    }
}

}  // namespace qb
