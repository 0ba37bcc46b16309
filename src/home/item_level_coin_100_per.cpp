/*
 * Shows or hides a bonus icon once a second, going by the seconds the inventory reports as left.
 * setRootBoard loops the layout's animation, finds the time text, wires the button to the info
 * popup and starts the timer; from then on refresh keeps the icon up to date.
 */
#include "home/item_level_coin_100_per.h"

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "formats/name_table.h"
#include "level/layer_level_coins_info.h"

namespace qb {

namespace {
constexpr const char* kRefreshKey = "level_coin_icon_refresh";
constexpr int kPopupZOrder = 10;
constexpr int kLastFrame = 110;
}  // namespace

ItemLevelCoin100Per* ItemLevelCoin100Per::create() { return eng::createAndInit<ItemLevelCoin100Per>(); }

void ItemLevelCoin100Per::setRootBoard(eng::Node* layoutNode, eng::Node* home) {
    if (!layoutNode || !home) return;
    layoutNode_ = layoutNode;
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(getNameTableEntry(kLayoutEntry))) {
        layoutNode->runAction(timeline);
        timeline->gotoFrameAndPlay(0, kLastFrame, true);
    }
    home->addChild(this, 0, kName);
    eng::Node* button = childByEntry(layoutNode, kButtonEntry);
    time_ = textChild(childByEntry(childByEntry(button, kFrameEntry), kTimeEntry));
    addButtonTouchConvention(button, [home](int) {
        playSoundEffect(kSoundButton);
        home->addChild(LayerLevelCoinsInfo::create(), kPopupZOrder);
    });
    // Sets the right state at once; the timer alone would leave the layout as loaded for the first
    // second.
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, kRefreshKey);
}

void ItemLevelCoin100Per::refresh() {
    const int left = Inventory::getUnlimitedSecondsLeft(kItemLevelCoinsBonus);
    // Hides the layout and not this node, which carries the timer, so the icon can come back when
    // the bonus runs again.
    showNode(layoutNode_, left >= 1);
    if (left >= 1 && time_) setLocalizedText(time_, formatDurationShort(left));
}

}  // namespace qb
