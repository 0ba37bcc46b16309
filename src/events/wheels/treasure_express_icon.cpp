/*
 * Keeps the express's home icon up to date and opens the event's layer on a tap. attachTo builds
 * the visible icon in `place` but adds this node to `home`, so the refresh timer does not hang on
 * the part that refresh hides. onTouch relies on the same parent to hold the opened layer.
 */
#include "events/wheels/treasure_express_icon.h"

#include <string>

#include "core/game_clock.h"
#include "core/sound.h"
#include "eng/scene/label.h"
#include "events/wheels/layer_sale_treasure_express.h"
#include "events/wheels/treasure_express_art.h"
#include "events/wheels/treasure_express_rules.h"
#include "formats/name_table.h"
#include "home/scene_home.h"

namespace qb {

TreasureExpressIcon* TreasureExpressIcon::create() { return eng::createAndInit<TreasureExpressIcon>(); }

void TreasureExpressIcon::attachTo(eng::Node* place, eng::Node* home) {
    place_ = place;
    home_ = home;
    eng::Node* engine = treasure_express_art::locomotive();
    engine->setScale(0.42f);
    engine->setPosition(eng::Vec2(6, 8));
    parts_ = board_ui::homeIcon(place, 0x1d3557, engine, [this] { onTouch(); });
    if (home) home->addChild(this, 0, kName);
    // Refreshes at once, because the schedule below would otherwise leave the icon unset for its
    // first second.
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, "treasure_express_icon_refresh");
}

void TreasureExpressIcon::refresh() {
    const int left = LayerSaleTreasureExpress::getTimeLeft();
    if (place_) place_->setVisible(left >= 0);
    if (left < 0 || !parts_.time) return;
    parts_.time->setString(formatDuration(left));
    // Whole spins only: 37 tickets show 3, while 9 give 0 and hide the badge. A hidden badge keeps
    // its last text, so badgeText has meaning only together with badgeShown.
    const int spins = LayerSaleTreasureExpress::getTickets() / treasure_express::kSpinCost;
    parts_.badge->setVisible(spins >= 1);
    if (spins >= 1) parts_.badgeText->setString(std::to_string(spins));
}

bool TreasureExpressIcon::badgeShown() const { return parts_.badge && parts_.badge->isVisible(); }

std::string TreasureExpressIcon::badgeText() const {
    return parts_.badgeText ? parts_.badgeText->getString() : std::string();
}

void TreasureExpressIcon::onTouch() {
    playSoundEffect("yk_cli_equivalent");
    const std::string name = getNameTableEntry(LayerSaleTreasureExpress::kNameEntry);
    eng::Node* parent = getParent();
    // The name check keeps a second tap from stacking another layer on an open one.
    if (!parent || parent->getChildByName(name)) return;
    if (auto* scene = dynamic_cast<SceneHome*>(parent)) {
        scene->addPopup(LayerSaleTreasureExpress::create(), name);
    } else {
        parent->addChild(LayerSaleTreasureExpress::create(), 0, name);
    }
}

}  // namespace qb
