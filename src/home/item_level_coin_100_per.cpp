#include "home/item_level_coin_100_per.h"

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "level/layer_level_coins_info.h"

namespace qb {

namespace {
constexpr const char* kRefreshKey = "level_coin_icon_refresh";
constexpr int kPopupZOrder = 10;
}  // namespace

ItemLevelCoin100Per* ItemLevelCoin100Per::create() { return eng::createAndInit<ItemLevelCoin100Per>(); }

void ItemLevelCoin100Per::setRootBoard(eng::Node* layoutNode, eng::Node* home) {
    layoutNode_ = layoutNode;
    home->addChild(this, 0, kName);
    eng::ui::Button* button = eng::ui::Button::create("item_icon_18.png");
    button->setName("Button");
    layoutNode->addChild(button);
    const eng::Size size = button->getContentSize();
    eng::ui::Text* time = eng::ui::Text::create("", kWestFont, 26);
    time->setName(kTimeName);
    time->setPosition(eng::Vec2(size.width / 2, -12));
    button->addChild(time);
    time_ = time;
    addButtonTouchConvention(button, [home](int) {
        playSoundEffect(kSoundButton);
        home->addChild(LayerLevelCoinsInfo::create(), kPopupZOrder);
    });
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, kRefreshKey);
}

void ItemLevelCoin100Per::refresh() {
    const int left = Inventory::getUnlimitedSecondsLeft(kItemLevelCoinsBonus);
    showNode(layoutNode_, left >= 1);
    if (left >= 1 && time_) setLocalizedText(time_, formatDurationShort(left));
}

}  // namespace qb
