/*
 * Shows a home-screen chest whose bar follows a stored progress count, and opens the chest on a
 * tap once it is full. kind_ supplies the keys, texts, skeleton and requirement, so the same code
 * serves the level chest and the star chest. attachTo builds the nodes and the listeners, then
 * calls refresh, which redraws from the store and runs again on a notification or after an
 * opening. A tap on a chest that is not full toggles its tip, which also hides itself after a
 * delay.
 */
#include "home/item_chest_icon.h"

#include <algorithm>
#include <string>

#include "core/inventory.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/notification_center.h"
#include "eng/runtime/touch.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/loading_bar.h"
#include "eng/ui/text.h"
#include "eng/ui/widget.h"
#include "formats/name_table.h"
#include "home/layer_chest_open.h"
#include "home/layer_chest_reward.h"

namespace qb {

namespace {
constexpr float kChestScale = 0.6f;
constexpr float kChestTimeScale = 0.9f;
constexpr int kTipShowStart = 20, kTipShowEnd = 40;
constexpr int kTipHideStart = 50, kTipHideEnd = 70;
constexpr float kTipSeconds = 2.5f;
// The hide range of 20 frames lasts this long at 60 frames a second, so the two have to change
// together.
constexpr float kTipHideSeconds = 1.0f / 3.0f;
// Showing and hiding share this tag, so each can cancel the hide that the other left pending.
constexpr int kTipActionTag = 354;
constexpr int kMaxPerks = 100;
constexpr float kTipLean = 100;
constexpr const char* kFingerSkeleton = "hon_beautiful/hon_side/dq_doily_beenies.skel";
constexpr int kLevelChestNameEntry = 360;
}  // namespace

// Each perk takes one percent off, rounded down: 25 perks on a full requirement of 20 give 75 * 20
// / 100 = 15. At 100 perks the result would be 0, so it is raised to 1, which also keeps it usable
// as a divisor.
int chestRequirement(int perks, int full) {
    const int n = std::clamp(perks, 0, kMaxPerks);
    return std::max(1, (100 - n) * full / 100);
}

// Uses the whole stored count, without taking off inFlight_ as shownProgress does, so a tap can
// open the chest before the bar shows it full.
bool ItemChestIcon::isFull() const { return getStoredInt(kind_.progressKey, 0) >= *kind_.needed; }

bool ItemChestIcon::isTipShowing() const { return tip_ && tip_->isVisible(); }

// A perk that lowers the requirement can leave more stored than it needs: the bar shows it full.
int ItemChestIcon::shownProgress() const {
    // With 12 stored, 3 in flight and 10 needed this gives 9; with none in flight it gives 10, not
    // 12.
    return std::clamp(getStoredInt(kind_.progressKey, 0) - inFlight_, 0, *kind_.needed);
}

void ItemChestIcon::attachTo(eng::Node* node, eng::Node* home) {
    home_ = home;
    const std::string file = getNameTableEntry(kLayoutEntry);
    layout_ = eng::LayoutLoader::createNode(file);
    // An empty node keeps layout_ usable for the calls below when the layout cannot be loaded.
    if (!layout_) layout_ = eng::Node::create();
    node->addChild(layout_);
    if ((timeline_ = eng::LayoutLoader::createTimeline(file))) {
        layout_->runAction(timeline_);
        timeline_->gotoFrameAndPause(0);
    }
    // The icon itself joins home, while its layout hangs under node. The name is what lets the
    // star chest's showTip find the level chest.
    if (home) home->addChild(this, 0, childName());

    button_ = childByEntry(layout_, kEntryButton);
    addButtonTouchConvention(button_, [this](int) { onTap(); });
    eng::Node* open = childByEntry(button_, kEntryOpenLabel);
    setLocalizedText(textChild(open), kTextOpen);
    addButtonTouchConvention(open, [this](int) { onTap(); });
    // Hidden once for good: refresh touches the star only for a kind that keeps it.
    if (!kind_.keepsStar) showNode(childByEntry(button_, kEntryStar), false);
    tip_ = childByEntry(layout_, kEntryTip);
    showNode(tip_, false);
    // The chests stand near the screen's edges: the tip leans toward the middle.
    if (tip_) tip_->setPositionX(kind_.kind == 0 ? kTipLean : -kTipLean);
    setLocalizedText(textChild(childByEntry(tip_, kEntryTipText)), kind_.tipText, 2);

    if (eng::Node* holder = childByEntry(button_, kEntrySkeleton)) {
        chest_ = eng::SkeletonAnimation::createWithFile(kind_.skeleton, atlasOf(kind_.skeleton), kChestScale);
        chest_->setTimeScale(kChestTimeScale);
        holder->addChild(chest_);
        chest_->setAnimation(0, "idle", true);
        // Has to match the animation just set, because refresh compares against it to decide
        // whether to switch.
        chestAnimation_ = "idle";
    }

    // Any touch on the screen closes the tip, except one on the button: its release decides, so a
    // second tap closes the tip instead of opening it again.
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // The listener only watches, so the touch must stay available to the button and the rest of
    // the screen.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](eng::Touch* touch, void*) {
        auto* button = dynamic_cast<eng::ui::Widget*>(button_);
        const bool onButton = button && button->isVisible() && button->hitTest(touch->getLocation());
        if (!onButton && isTipShowing()) hideTip(false);
        return false;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    eng::NotificationCenter::getInstance()->addObserver(this, kind_.refreshNotification,
                                                        [this] { refresh(); });
    refresh();
}

std::string ItemChestIcon::childName() const {
    return kind_.kind == 0 ? getNameTableEntry(kLevelChestNameEntry) : std::string("ItemStarChestIcon");
}

void ItemChestIcon::refresh() {
    const int perks = Inventory::getCount(kind_.perkItem);
    showNode(childByEntry(layout_, kEntryPerk), perks >= 1);
    // Written through the pointer, so isFull and onTap work with the same requirement. Without a
    // perk the value is left as it stands.
    if (perks >= 1) *kind_.needed = kind_.requirement(perks);
    const int needed = *kind_.needed;
    const int progress = shownProgress();
    eng::Node* group = childByEntry(layout_, kEntryProgress);
    setLocalizedText(textChild(group), std::to_string(progress) + "/" + std::to_string(needed));
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(childByEntry(group, kEntryBar))) {
        // For example, 9 of 15 gives 60 percent; needed must be above 0 here.
        bar->setPercent(100.0f * static_cast<float>(progress) / static_cast<float>(needed));
    }
    const bool full = progress >= needed;
    const char* animation = full ? "standby" : "idle";
    // Switches only on a change, so repeated refreshes do not restart the loop.
    if (chest_ && chestAnimation_ != animation) {
        chest_->setAnimation(0, animation, true);
        chestAnimation_ = animation;
    }
    showNode(childByEntry(layout_, kEntryReady), full);
    showNode(childByEntry(button_, kEntryOpenLabel), full);
    showNode(group, !full);
    if (kind_.keepsStar) showNode(childByEntry(button_, kEntryStar), !full);
    // The finger shows until the first opening sets guideKey. The name check keeps later refreshes
    // from adding a second one.
    if (full && !getStoredBool(kind_.guideKey, false) && button_ && !button_->getChildByName(kGuideName)) {
        auto* finger = eng::SkeletonAnimation::createWithFile(kFingerSkeleton, atlasOf(kFingerSkeleton));
        finger->setName(kGuideName);
        finger->setPosition(eng::Vec2(55, -39));
        finger->setRotation(180);
        finger->setAnimation(0, "animation", true);
        button_->addChild(finger, 10);
    }
}

void ItemChestIcon::onTap() {
    playSoundEffect(kSoundButton);
    setLocalizedText(textChild(childByEntry(tip_, kEntryTipText)), kind_.tipText, 2);
    if (isFull()) {
        // Stored before the refresh below, which would otherwise put the finger back if enough
        // progress remained for another opening.
        setStoredBool(kind_.guideKey, true);
        if (button_) button_->removeChildByName(kGuideName);
        // The open is decided here: the progress goes and the popup stores its rewards at once.
        setStoredInt(kind_.progressKey, std::max(0, getStoredInt(kind_.progressKey, 0) - *kind_.needed));
        LayerChestOpen* popup = LayerChestOpen::create();
        popup->setKind(kind_.kind);
        if (home_) home_->addChild(popup, LayerChestOpen::kZOrder, LayerChestOpen::kName);
        // Progress beyond the requirement carries over: 17 stored with 15 needed leaves 2 for the
        // next chest.
        refresh();
    } else if (isTipShowing()) {
        hideTip(true);
    } else {
        showTip();
    }
}

void ItemChestIcon::showTip() {
    if (!tip_) return;
    // One tip at a time: the level chest's goes when the star chest's shows.
    if (home_ && kind_.kind != 0) {
        // Only the star chest looks for the other tip. In the opposite case the star chest's own
        // touch listener closes its tip, since the tap falls outside its button.
        if (auto* other = dynamic_cast<ItemChestIcon*>(
                home_->getChildByName(getNameTableEntry(kLevelChestNameEntry)))) {
            other->hideTip(false);
        }
    }
    // A hide left from an earlier showing would otherwise cut this one short.
    tip_->stopActionByTag(kTipActionTag);
    tip_->setVisible(true);
    if (timeline_) timeline_->gotoFrameAndPlay(kTipShowStart, kTipShowEnd, false);
    // When the delay runs out the tip just vanishes; the closing frames play only through
    // hideTip(true).
    eng::Action* later = eng::Sequence::create(eng::DelayTime::create(kTipSeconds), eng::Hide::create());
    later->setTag(kTipActionTag);
    tip_->runAction(later);
}

void ItemChestIcon::hideTip(bool animated) {
    if (!tip_) return;
    tip_->stopActionByTag(kTipActionTag);
    if (!animated) {
        tip_->setVisible(false);
        return;
    }
    if (timeline_) timeline_->gotoFrameAndPlay(kTipHideStart, kTipHideEnd, false);
    // The tip stays visible while the closing frames play, so isTipShowing is still true and
    // another tap in that time restarts the hiding.
    eng::Action* later = eng::Sequence::create(eng::DelayTime::create(kTipHideSeconds), eng::Hide::create());
    later->setTag(kTipActionTag);
    tip_->runAction(later);
}

}  // namespace qb
