/*
 * Wires up the home screen's button for the villa choice: it lowers the layout node on tall
 * screens, rests its timeline at frame 0 and turns a tap into a notification, so nothing here
 * holds a link to whatever answers it.
 */
#include "home/villa/item_villa_button.h"

#include "core/common_helpers.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/notification_center.h"
#include "formats/name_table.h"
#include "home/villa/game_villa_layer.h"

namespace qb {

ItemVillaButton* ItemVillaButton::create() { return eng::createAndInit<ItemVillaButton>(); }

void ItemVillaButton::attachTo(eng::Node* node, eng::Node* home) {
    if (!node) return;
    if (isTallScreen()) node->setPositionY(node->getPositionY() - 160);
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(getNameTableEntry(kLayoutEntry))) {
        node->runAction(timeline);
        timeline->gotoFrameAndPause(0);
    }
    eng::Node* button = childByEntry(node, kButtonEntry);
    if (button) button->setTag(0);
    // The handler captures nothing, so a tap still posts when `home` is null and this object was
    // added to no scene.
    addButtonTouchConvention(button, [](int) {
        playSoundEffect(kSoundButton);
        eng::NotificationCenter::getInstance()->postNotification(GameVillaLayer::kShowVillaView);
    });
    if (home) home->addChild(this, 0, "ItemVillaButton");
}

}  // namespace qb
