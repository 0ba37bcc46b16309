#include "home/item_lives_icon.h"

#include <algorithm>
#include <string>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/layer_lives.h"
#include "core/layer_lives_refill.h"
#include "core/localisation.h"
#include "core/ui_conventions.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"

namespace qb {

namespace {
constexpr const char* kRefreshKey = "lives_icon_refresh";
constexpr int kPopupZOrder = 10;
}  // namespace

ItemLivesIcon* ItemLivesIcon::create() { return eng::createAndInit<ItemLivesIcon>(); }

void ItemLivesIcon::setRootBoard(eng::Node* layoutNode, eng::Node* home) {
    home_ = home;
    home->addChild(this);
    eng::ui::Button* button = eng::ui::Button::create("pop_btn_lives.png");
    button->setName("Button_Lives");
    layoutNode->addChild(button);
    const eng::Size size = button->getContentSize();
    eng::ui::Text* count = eng::ui::Text::create("5", kWestFont, 40);
    count->setName(kCountName);
    count->setTextColor(eng::Color4B(196, 40, 52, 255));
    count->setPosition(eng::Vec2(size.width / 2, size.height / 2 + 2));
    button->addChild(count);
    count_ = count;
    eng::ui::Text* time = eng::ui::Text::create("", kWestFont, 28);
    time->setName(kTimeName);
    time->setPosition(eng::Vec2(size.width / 2, -14));
    button->addChild(time);
    time_ = time;
    eng::Sprite* perk = eng::Sprite::createWithSpriteFrameName("pop_perk.png");
    if (perk) {
        perk->setScale(0.5f);
        perk->setPosition(eng::Vec2(size.width - 8, size.height - 8));
        button->addChild(perk);
    }
    perk_ = perk;
    button->setTouchEnabled(true);
    button->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
        if (type != eng::ui::TouchEventType::ENDED || !home_) return;
        if (LayerLives::hasUnlimitedLives() || LayerLives::getLives() >= 1) {
            home_->addChild(LayerLives::create(), kPopupZOrder, "LayerLives");
        } else {
            home_->addChild(LayerLivesRefill::create(), kPopupZOrder, "LayerLivesRefill");
        }
    });
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, kRefreshKey);
}

void ItemLivesIcon::refresh() {
    if (!count_ || !time_) return;
    if (LayerLives::hasUnlimitedLives()) {
        setLocalizedText(time_, formatDurationShort(LayerLives::getUnlimitedLivesSecondsLeft()));
        // An 8 on its side reads as the endless sign.
        setLocalizedText(count_, std::string("8"));
        count_->setRotation(90);
    } else {
        const int lives = LayerLives::getLives();
        setLocalizedText(count_, std::to_string(lives));
        count_->setRotation(0);
        if (lives >= LayerLives::kMaxLives) {
            setLocalizedText(time_, kTextFull);
        } else {
            int left = LayerLives::updateLifeRefill();
            if (left < 0) {
                LayerLives::startRefillClock();
                left = LayerLives::updateLifeRefill();
            }
            setLocalizedText(time_, formatDurationShort(std::max(left, 0)));
        }
    }
    showNode(perk_, Inventory::getCount(kItemRefillPerk) > 0);
}

}  // namespace qb
