/*
 * Puts a tappable picture with a countdown on a place of the home layout. setRootNode does the
 * building: it stores both nodes, adds the picture, label and touch listener, then starts a
 * refresh once a second. refresh ties the visibility of the place to the time left, and a tap goes
 * through open, which adds the merge screen to the home node.
 */
#include "merge/item_merge_icon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_clock.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/touch.h"
#include "eng/scene/sprite.h"
#include "eng/ui/text.h"
#include "merge/node_merge_item.h"
#include "merge/scene_merge.h"

namespace qb {

namespace {

constexpr int kDaysText = 438;
constexpr int kDay = 86400;
constexpr float kHalfSize = 60;

}  // namespace

ItemMergeIcon* ItemMergeIcon::create() { return eng::createAndInit<ItemMergeIcon>(); }

bool ItemMergeIcon::init() { return eng::Node::init(); }

// One day or less is a clock, with negative time shown as zero. Above that the integer division is
// raised by one: 90000 s gives 90000 / 86400 + 1 = 2 and the days word.
std::string ItemMergeIcon::labelFor(int secondsLeft) {
    if (secondsLeft <= kDay) return formatDuration(std::max(0, secondsLeft));
    return std::to_string(secondsLeft / kDay + 1) + " " + getStringById(kDaysText);
}

void ItemMergeIcon::setRootNode(eng::Node* place, eng::Node* home) {
    place_ = place;
    home_ = home;
    setName("ItemMergeIcon");
    place->addChild(this);
    auto* picture = eng::Sprite::createWithSpriteFrame(NodeMergeItem::pictureFrame(13, 9));
    picture->setScale(0.8f);
    addChild(picture);
    picture->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(1.2), eng::ScaleTo::create(0.3, 0.9f), eng::ScaleTo::create(0.3, 0.8f))));
    label_ = eng::ui::Text::create("", kWestFont, 26);
    label_->setPosition(eng::Vec2(0, -52));
    addChild(label_, 1);

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* t, void*) {
        // The place is what refresh hides, so its flag is tested here rather than the icon's own.
        if (!place_->isVisible()) return false;
        const eng::Vec2 p = convertToNodeSpace(t->getLocation());
        if (std::abs(p.x) > kHalfSize || std::abs(p.y) > kHalfSize) return false;
        setScale(0.9f);
        setColor(eng::Color3B(180, 180, 180));
        return true;
    };
    listener->onTouchCancelled = [this](eng::Touch*, void*) {
        setScale(1);
        setColor(eng::Color3B::WHITE);
    };
    listener->onTouchEnded = [this](eng::Touch*, void*) {
        setScale(1);
        setColor(eng::Color3B::WHITE);
        playSoundEffect("yk_cli_equivalent");
        open();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // refresh uses place_ and label_, so it can run only after both are set. Calling it here fills
    // the label without waiting for the first tick.
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, "refresh");
}

void ItemMergeIcon::refresh() {
    const int left = SceneMerge::getTimeLeft();
    place_->setVisible(left > 0);
    setLocalizedText(label_, labelFor(left));
}

void ItemMergeIcon::open() {
    // A child under this name means the screen is already open, so another tap adds nothing. The
    // time is read again because it can run out between two refreshes.
    if (!home_ || home_->getChildByName(SceneMerge::kName) || SceneMerge::getTimeLeft() <= 0) return;
    if (SceneMerge* merge = SceneMerge::create()) home_->addChild(merge, 0, SceneMerge::kName);
}

}  // namespace qb
