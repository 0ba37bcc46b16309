/*
 * Shows the stored star count on the home screen and hands out the screen position of its icon.
 * attachTo binds the layout node, text and icon, then registers the object under a name-table
 * name, and of() finds it again by that same name.
 */
#include "home/villa/item_villa_star.h"

#include <string>

#include "core/common_helpers.h"
#include "core/localisation.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "formats/name_table.h"
#include "home/villa/villa_rules.h"

namespace qb {

ItemVillaStar* ItemVillaStar::create() { return eng::createAndInit<ItemVillaStar>(); }

ItemVillaStar* ItemVillaStar::of(eng::Node* home) {
    return home ? dynamic_cast<ItemVillaStar*>(home->getChildByName(getNameTableEntry(kNameEntry))) : nullptr;
}

void ItemVillaStar::attachTo(eng::Node* node, eng::Node* home) {
    node_ = node;
    if (!node_) return;
    if (isTallScreen()) node_->setPositionY(node_->getPositionY() - 160);
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(getNameTableEntry(kLayoutEntry))) {
        node_->runAction(timeline);
        timeline->gotoFrameAndPause(0);
    }
    eng::Node* button = childByEntry(node_, kButtonEntry);
    text_ = textChild(button);
    // Measured once here: later moves of the node do not change the stored position, and a layout
    // without the icon leaves the default one.
    if (eng::Node* icon = childByEntry(button, kIconEntry))
        iconWorld_ = icon->convertToWorldSpaceAR(eng::Vec2());
    if (home) home->addChild(this, 0, getNameTableEntry(kNameEntry));
    refresh();
}

void ItemVillaStar::refresh() {
    if (text_) setLocalizedText(text_, std::to_string(getStoredInt(villa::kStarsKey, 0)));
}

}  // namespace qb
