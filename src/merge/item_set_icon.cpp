/*
 * Shows the album button with a badge that counts the rewards waiting in the collection. init
 * builds the picture, badge and touch listener and subscribes to the collection's change notice.
 * That notice leads to redraw, which recounts, and a tap released on the icon opens the collection
 * as a popup.
 */
#include "merge/item_set_icon.h"

#include <cmath>
#include <string>

#include "core/localisation.h"
#include "core/sound.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/notification_center.h"
#include "eng/runtime/touch.h"
#include "eng/scene/sprite.h"
#include "eng/ui/text.h"
#include "merge/layer_merge_set.h"
#include "merge/merge_icon_art.h"
#include "merge/scene_merge.h"

namespace qb {

ItemSetIcon* ItemSetIcon::create() { return eng::createAndInit<ItemSetIcon>(); }

// Drops the observer that init adds; its callback holds this and must not outlive the icon.
ItemSetIcon::~ItemSetIcon() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

bool ItemSetIcon::init() {
    if (!eng::Node::init()) return false;
    picture_ = eng::Sprite::createWithSpriteFrame(mergeIconFrame(MergeIcon::Album));
    picture_->setName("Picture");
    addChild(picture_);
    badge_ = eng::Node::create();
    badge_->setName("Badge");
    badge_->setPosition(eng::Vec2(48, 48));
    addChild(badge_, 1);
    auto* disc = eng::Sprite::createWithSpriteFrame(mergeIconFrame(MergeIcon::Badge));
    disc->setScale(0.34f);
    badge_->addChild(disc);
    badgeText_ = eng::ui::Text::create("", kWestFont, 26);
    badgeText_->setName("Text");
    badge_->addChild(badgeText_, 1);

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The box reaches just under 70 units from the centre each way. Both touch handlers hold their
    // own copy of this test, as the local is gone once init returns.
    auto inside = [this](eng::Touch* t) {
        const eng::Vec2 p = convertToNodeSpace(t->getLocation());
        return std::fabs(p.x) < 70 && std::fabs(p.y) < 70;
    };
    listener->onTouchBegan = [this, inside](eng::Touch* t, void*) {
        if (!isVisible() || !inside(t)) return false;
        // Only the picture shrinks and darkens. The badge keeps its look, and the touch box,
        // measured in the icon's own space, keeps its size.
        picture_->setScale(0.9f);
        picture_->setColor(eng::Color3B(180, 180, 180));
        return true;
    };
    listener->onTouchEnded = [this, inside](eng::Touch* t, void*) {
        // The look is restored before the position test, so a finger that slides off and lets go
        // resets the picture without opening anything.
        picture_->setScale(1.0f);
        picture_->setColor(eng::Color3B::WHITE);
        if (!inside(t)) return;
        playSoundEffect(kSoundButton);
        openCollection();
    };
    listener->onTouchCancelled = [this](eng::Touch*, void*) {
        picture_->setScale(1.0f);
        picture_->setColor(eng::Color3B::WHITE);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    eng::NotificationCenter::getInstance()->addObserver(this, LayerMergeSet::kChanged, [this] { redraw(); });
    redraw();
    return true;
}

void ItemSetIcon::redraw() {
    // The count is taken afresh each time and not adjusted by steps, so missed or repeated notices
    // cannot make it drift.
    const int n = LayerMergeSet::countClaimable();
    badgeText_->setString(std::to_string(n));
    // The fit follows the new string because the width changes with the digits, as from 9 to 10.
    // At 0 the whole badge is hidden, disc included.
    fitTextToBox(badgeText_, eng::Size(36, 30));
    badge_->setVisible(n > 0);
}

void ItemSetIcon::openCollection() {
    SceneMerge::showPopup(this, LayerMergeSet::create(), LayerMergeSet::kName);
}

}  // namespace qb
