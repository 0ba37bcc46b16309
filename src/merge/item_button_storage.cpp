/*
 * Serves two kinds of input: its own touch listener, which opens the storage popup, and calls
 * about a dragged item, which animate the picture and store the item on a drop. Both use hovers()
 * as their hit test. The hover state is remembered so that a stream of move calls starts an
 * animation only when the state changes.
 */
#include "merge/item_button_storage.h"

#include <cmath>

#include "core/localisation.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/touch.h"
#include "eng/scene/sprite.h"
#include "merge/item_tips.h"
#include "merge/layer_merge_storage.h"
#include "merge/merge_icon_art.h"
#include "merge/scene_merge.h"

namespace qb {

namespace {

constexpr int kTextFull = 424;
constexpr int kBobTag = 71;

}  // namespace

ItemButtonStorage* ItemButtonStorage::create() { return eng::createAndInit<ItemButtonStorage>(); }

bool ItemButtonStorage::init() {
    if (!eng::Node::init()) return false;
    auto* picture = eng::Sprite::createWithSpriteFrame(mergeIconFrame(MergeIcon::StorageBox));
    picture->setName("Picture");
    addChild(picture);
    picture_ = picture;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* t, void*) {
        if (!isVisible() || !hovers(t->getLocation())) return false;
        picture_->setScale(0.9f);
        picture_->setColor(eng::Color3B(180, 180, 180));
        return true;
    };
    // Shared by end and cancel so that the pressed look is undone in both cases. The popup opens
    // only on a real end with the finger still over the button.
    auto release = [this](eng::Touch* t, bool act) {
        picture_->setScale(1.0f);
        picture_->setColor(eng::Color3B::WHITE);
        if (act && hovers(t->getLocation())) {
            playSoundEffect(kSoundButton);
            openStorage();
        }
    };
    listener->onTouchEnded = [release](eng::Touch* t, void*) { release(t, true); };
    listener->onTouchCancelled = [release](eng::Touch* t, void*) { release(t, false); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// The area is a square around the node's origin, measured in the button's own units: an offset of
// (65, 65) counts, while (70, 0) is just outside.
bool ItemButtonStorage::hovers(eng::Vec2 worldPoint) const {
    const eng::Vec2 p = convertToNodeSpace(worldPoint);
    return std::fabs(p.x) < kHoverReach && std::fabs(p.y) < kHoverReach;
}

void ItemButtonStorage::setHover(Hover hover) {
    // Without this return, every move over the button would restart the animation from its first
    // frame.
    if (hover == hover_) return;
    hover_ = hover;
    // A stopped action leaves the picture part-way through, so scale and rotation are reset before
    // the next one starts. Bob and shake share one tag, so this stops whichever is running.
    picture_->stopActionByTag(kBobTag);
    picture_->setScale(1.0f);
    picture_->setRotation(0);
    eng::Action* action = nullptr;
    if (hover == Hover::Free) {
        // The crate opens up for the item: it swells and bobs while the item is over it.
        action = eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(0.3, 1.15f), eng::ScaleTo::create(0.3, 1.05f)));
    } else if (hover == Hover::Full) {
        // The shake runs once, for 0.28 seconds, and plays again only after the hover state has
        // changed in between.
        action = eng::Sequence::create(eng::RotateTo::create(0.07, 8), eng::RotateTo::create(0.07, -8),
                                       eng::RotateTo::create(0.07, 6), eng::RotateTo::create(0.07, 0));
    }
    if (action) {
        action->setTag(kBobTag);
        picture_->runAction(action);
    }
}

void ItemButtonStorage::onItemMoved(eng::Vec2 worldPoint) {
    if (!hovers(worldPoint)) {
        setHover(Hover::None);
        return;
    }
    setHover(LayerMergeStorage::hasSpace() ? Hover::Free : Hover::Full);
}

// False means either that the drop missed the button or that storage was full; only the second
// shows the tip. The hover is cleared first so that no exit leaves the picture moving.
bool ItemButtonStorage::onItemDropped(eng::Vec2 worldPoint, int type, int level) {
    setHover(Hover::None);
    if (!hovers(worldPoint)) return false;
    if (!LayerMergeStorage::addItem(type, level)) {
        ItemTips::show(getStringById(kTextFull));
        return false;
    }
    return true;
}

void ItemButtonStorage::openStorage() {
    SceneMerge::showPopup(this, LayerMergeStorage::create(), LayerMergeStorage::kName);
}

}  // namespace qb
