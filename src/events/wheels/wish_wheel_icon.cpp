/*
 * Shows the wish wheel on the home screen and opens it on a tap. attachTo builds the wheel, the
 * badge parts and a caption ribbon, then refreshes at once and every second after. Each refresh
 * reads the time and tickets from LayerWishWheel and brings the badge, the caption and the rocking
 * into line with them. Whether the wheel rocks is not stored but read from the tagged action on
 * it.
 */
#include "events/wheels/wish_wheel_icon.h"

#include <string>

#include "core/game_clock.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/wheels/layer_wish_wheel.h"
#include "events/wheels/wheel_art.h"
#include "formats/name_table.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kRowCaption = 13;
constexpr std::array<unsigned, 8> kIconColours = {0xf72585, 0x4cc9f0, 0xffd60a, 0x7209b7,
                                                  0xff8500, 0x06d6a0, 0xe63946, 0x4361ee};
}  // namespace

WishWheelIcon* WishWheelIcon::create() { return eng::createAndInit<WishWheelIcon>(); }

void WishWheelIcon::attachTo(eng::Node* place, eng::Node* home) {
    place_ = place;
    home_ = home;
    eng::Node* picture = eng::Node::create();
    eng::Sprite* wheel = wheel_art::wheel("wish", kIconColours, 66, false);
    picture->addChild(wheel);
    // Kept because refresh() rocks this sprite alone, while the pointer and hub stay still.
    wheel_ = wheel;
    eng::Sprite* pointer = wheel_art::pointer();
    pointer->setScale(0.28f);
    pointer->setPosition(eng::Vec2(0, 30));
    picture->addChild(pointer, 1);
    eng::Sprite* hub = wheel_art::hub(0xffd60a, 20);
    picture->addChild(hub, 1);
    parts_ = board_ui::homeIcon(place, 0x7209b7, picture, [this] { onButton(); });
    // The caption rides a ribbon across the icon's foot.
    caption_ = board_art::panel(0xe63946, 100, 26);
    caption_->setPosition(eng::Vec2(0, -20));
    // A child of the place, so it hides together with the icon.
    place->addChild(caption_, 2);
    eng::Label* caption = board_ui::text("", 15, eng::Color3B(255, 240, 160));
    setLocalizedText(caption, TextTable::getString(LayerWishWheel::kTexts, kRowCaption));
    fitTextToBox(caption, eng::Size(90, 20));
    // The middle of the 100 x 26 ribbon, in the ribbon's own space.
    caption->setPosition(eng::Vec2(50, 13));
    caption_->addChild(caption);
    if (home) home->addChild(this, 0, kName);
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, "wish_wheel_icon_refresh");
}

bool WishWheelIcon::isRocking() const { return wheel_ && wheel_->getActionByTag(kRockTag); }

void WishWheelIcon::refresh() {
    const int left = LayerWishWheel::getTimeLeft();
    // Zero seconds left still counts as running; a negative value hides the icon.
    if (place_) place_->setVisible(left >= 0);
    if (left < 0) return;
    parts_.time->setString(formatDuration(left));
    const int tickets = LayerWishWheel::getTickets();
    const bool spins = tickets >= LayerWishWheel::kSpinPrice;
    parts_.badge->setVisible(spins);
    caption_->setVisible(spins);
    if (spins) {
        // Whole spins only: at a price of 10, 25 tickets show 2.
        parts_.badgeText->setString(std::to_string(tickets / LayerWishWheel::kSpinPrice));
        // Started once; a refresh while it rocks leaves it rocking.
        if (!isRocking()) {
            // One round swings right, left and back upright, then rests, two seconds in all.
            eng::Action* rock = eng::RepeatForever::create(
                eng::Sequence::create(eng::RotateTo::create(0.5f, 25), eng::RotateTo::create(0.5f, -25),
                                      eng::RotateTo::create(0.5f, 0), eng::DelayTime::create(0.5f)));
            // isRocking() and the stop below find the action by this tag.
            rock->setTag(kRockTag);
            wheel_->runAction(rock);
        }
    } else if (isRocking()) {
        wheel_->stopActionByTag(kRockTag);
        // Stopping can catch the wheel in mid-swing, so it is set upright again.
        wheel_->setRotation(0);
    }
}

void WishWheelIcon::onButton() {
    playSoundEffect("yk_cli_equivalent");
    const std::string name = getNameTableEntry(LayerWishWheel::kNameEntry);
    // A child of that name means the wheel is already open, so a second tap opens no other.
    // Without a home the tap just makes its sound.
    if (!home_ || home_->getChildByName(name)) return;
    // A SceneHome takes the layer through addPopup; another kind of node gets it as a plain child
    // under the same name.
    if (auto* scene = dynamic_cast<SceneHome*>(home_)) {
        scene->addPopup(LayerWishWheel::create(), name);
    } else {
        home_->addChild(LayerWishWheel::create(), 0, name);
    }
}

}  // namespace qb
