/*
 * Keeps a home screen icon in step with the shell tower's stored state and opens the tower on a
 * tap. attachTo builds the parts and starts a one-second refresh, which reads the time left and
 * the tickets anew each time, so no change has to be reported to the icon.
 */
#include "events/boards/layer_shell_icon.h"

#include <algorithm>

#include "core/game_clock.h"
#include "core/sound.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/boards/layer_shell_tower.h"
#include "home/scene_home.h"

namespace qb {

LayerShellIcon* LayerShellIcon::create() { return eng::createAndInit<LayerShellIcon>(); }

void LayerShellIcon::attachTo(eng::Node* place, eng::Node* home) {
    place_ = place;
    home_ = home;
    eng::Sprite* shell = board_art::shell(false);
    shell->setScale(0.55f);
    // parts_ must be filled before refresh, which writes to its badge and time label.
    parts_ = board_ui::homeIcon(place, 0x219ebc, shell, [this] { onTouch(); });
    parts_.badgeText->setString("!");
    if (home) home->addChild(this, 0, kName);
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, "shell_icon_refresh");
}

void LayerShellIcon::refresh() {
    const int left = LayerShellTower::getTimeLeft();
    if (place_) place_->setVisible(left > 0);
    // Tickets are read clamped to 10, so this is true at exactly 10, when a climb costs nothing.
    parts_.badge->setVisible(LayerShellTower::getTickets() > 9);
    parts_.time->setString(formatDuration(std::max(left, 0)));
}

void LayerShellIcon::onTouch() {
    playSoundEffect("yk_cli_equivalent");
    // Both ways of opening use the same name, which lets this check stop a second tower.
    if (!home_ || home_->getChildByName(LayerShellTower::kName)) return;
    if (auto* scene = dynamic_cast<SceneHome*>(home_)) {
        scene->addPopup(LayerShellTower::create(), LayerShellTower::kName);
    } else {
        home_->addChild(LayerShellTower::create(), 1, LayerShellTower::kName);
    }
}

}  // namespace qb
