/*
 * Builds the villa choice from a layout and keeps it in step with the stored progress. init finds
 * the items, tags them with their index and ends in show, which turns the store and
 * ItemVillaBar::villaGiftPending into a VillaItemState for each item. A pending gift makes show
 * draw the highest villa as still locked and hand over to playUnlock, which clears the flag at its
 * end and returns home. Touches reach onTouch, where villaTap picks closing, choosing or the
 * locked notice from the tag; while the flag is set it ignores them all.
 */
#include "home/villa/game_villa_select.h"

#include <string>

#include "core/common_helpers.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/sprite_helpers.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/loading_bar.h"
#include "eng/ui/scroll_view.h"
#include "formats/name_table.h"
#include "home/scene_home.h"
#include "home/villa/item_villa_bar.h"
#include "home/villa/villa_art.h"
#include "home/villa/villa_rules.h"

namespace qb {

namespace {
constexpr int kCompleteTextId = 256;
constexpr int kTitleTextId = 257;
constexpr int kLockedTextId = 236;
constexpr int kBadgeEntry = 693, kBadgeTextEntry = 694, kPictureEntry = 695, kProgressEntry = 696;
constexpr int kProgressTextEntry = 547, kProgressBarEntry = 56, kTitleEntry = 699, kRedDotEntry = 705;
constexpr int kNoticeEntry = 700;
const eng::Color3B kGrey{180, 180, 180};
const eng::Color3B kWhite{255, 255, 255};
constexpr const char* kLockSkeleton = "hon_beautiful/hon_hierarchy/building_lock.skel";
constexpr const char* kSweepSkeleton = "hon_beautiful/hon_file/sweep_light.skel";

// Finds the skeleton by the name init gives it. The result is null when the item, its lock holder
// or the skeleton is absent, so callers must test it.
eng::SkeletonAnimation* lockOf(eng::Node* item) {
    eng::Node* holder = item ? item->getChildByName("lock") : nullptr;
    return holder ? dynamic_cast<eng::SkeletonAnimation*>(holder->getChildByName("skeleton")) : nullptr;
}

// The text and the bar show the same share: 7 of 20 gives "7/20" and 35 percent. With no pieces
// the bar is set to 0, which avoids dividing by zero.
void setProgress(eng::Node* item, int bought, int pieces) {
    eng::Node* group = childByEntry(item, kProgressEntry);
    showNode(group, true);
    setLocalizedText(childByEntry(group, kProgressTextEntry),
                     std::to_string(bought) + "/" + std::to_string(pieces));
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(childByEntry(group, kProgressBarEntry)))
        bar->setPercent(pieces > 0 ? static_cast<float>(bought) * 100.0f / static_cast<float>(pieces) : 0);
}
}  // namespace

// The villa being unlocked is reported locked although the rules already count it as unlocked:
// with k = 2 and a gift pending, villa 2 gets locked = true. Its progress can be true at the same
// moment, so a caller has to test locked before showing the bar.
VillaItemState villaItemState(int i, int k, bool giftPending) {
    VillaItemState s;
    s.locked = !villa::isUnlocked(i) || (giftPending && i == k);
    s.complete = villa::isComplete(i);
    if (villa::isUnlocked(i) && !s.complete) {
        s.progress = true;
        s.progressBought = villa::storedBought(k);
        s.progressPieces = villa::piecesOf(i);
    }
    return s;
}

VillaTap villaTap(int tag, bool giftPending) {
    // Tested first, so even the close button does nothing until the flag is cleared.
    if (giftPending) return VillaTap::Ignore;
    if (tag == GameVillaSelect::kCloseTag) return VillaTap::Close;
    // The close tag, 10, lies outside the five villa indexes and has to be tested before this
    // range check, which would ignore it.
    if (tag < 0 || tag >= villa::kRoomCount) return VillaTap::Ignore;
    return villa::isUnlocked(tag) ? VillaTap::Choose : VillaTap::Locked;
}

GameVillaSelect* GameVillaSelect::create() { return eng::createAndInit<GameVillaSelect>(); }

bool GameVillaSelect::init() {
    if (!eng::Node::init()) return false;
    playSoundEffect(kSoundPopupOpen);
    const std::string file = getNameTableEntry(kLayoutEntry);
    root_ = eng::LayoutLoader::createNode(file);
    if (isTallScreen()) root_->setPositionY(160);
    addChild(root_);
    addDimLayer(childByEntry(root_, 1), kDimOpacityDefault);
    timeline_ = eng::LayoutLoader::createTimeline(file);
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPlay(0, 20, false);

    eng::Node* frame = childByEntry(root_, 3);
    closeButton_ = dynamic_cast<eng::ui::Widget*>(findByEntries(root_, {3, 4, 11}));
    if (closeButton_) {
        closeButton_->setTag(kCloseTag);
        closeButton_->addTouchEventListener(
            [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouch(s, t); });
    }
    scroll_ = dynamic_cast<eng::ui::ScrollView*>(childByEntry(frame, 691));
    if (scroll_) scroll_->setScrollBarWidth(0);
    // Without a scroll view the items are looked up straight under the frame.
    eng::Node* list = scroll_ ? static_cast<eng::Node*>(scroll_) : frame;
    // items_ has five slots, so kRoomCount must not exceed that. Names in the layout count from 1:
    // index 0 is looked up with the suffix 1. An item that is not found leaves a null slot, which
    // show skips.
    for (int i = 0; i < villa::kRoomCount; ++i) {
        eng::Node* item =
            list ? list->getChildByName(getNameTableEntry(kItemPrefixEntry) + std::to_string(i + 1))
                 : nullptr;
        items_[i] = item;
        if (!item) continue;
        attachVillaArt(item);
        // villaTap receives this tag on release, and a choice stores it as the chosen room.
        item->setTag(i);
        if (auto* w = dynamic_cast<eng::ui::Widget*>(item))
            w->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouch(s, t); });
        if (eng::Node* holder = item->getChildByName("lock")) {
            auto* lock = eng::SkeletonAnimation::createWithFile(
                kLockSkeleton, "hon_beautiful/hon_hierarchy/building_lock.atlas", 1.0f);
            if (lock) {
                // lockOf searches for this name when the unlock starts the animation.
                lock->setName("skeleton");
                lock->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
                holder->addChild(lock);
            }
        }
        setLocalizedText(childByEntry(childByEntry(item, kBadgeEntry), kBadgeTextEntry), kCompleteTextId);
        showNode(childByEntry(item, kProgressEntry), false);
        setLocalizedText(childByEntry(item, kTitleEntry),
                         getStringById(kTitleTextId) + " " + std::to_string(i + 1));
    }
    const std::string noticeFile = getNameTableEntry(kNoticeEntry);
    notice_ = eng::LayoutLoader::createNode(noticeFile);
    notice_->setPosition(eng::Vec2(360, isTallScreen() ? 720 : 640));
    addChild(notice_, 20);
    noticeTimeline_ = eng::LayoutLoader::createTimeline(noticeFile);
    notice_->runAction(noticeTimeline_);
    // The notice rests on frame 0 until a release on a locked villa plays it.
    noticeTimeline_->gotoFrameAndPause(0);
    showNode(childByEntry(notice_, 704), false);
    eng::Node* box = childByEntry(notice_, 702);
    setLocalizedText(childByEntry(box ? box->getChildByName("guide") : nullptr, 103), kLockedTextId);
    redDot_ = list ? list->getChildByName(getNameTableEntry(kRedDotEntry)) : nullptr;
    // Comes last because show fills the items, red dot and scroll view found above and may start
    // the unlock at once.
    show();
    return true;
}

void GameVillaSelect::show() {
    const int k = villa::storedMaxRoom();
    const bool gift = ItemVillaBar::villaGiftPending;
    // The unlock belongs to a villa after the first: a flag without one is dropped.
    if (gift && k < 1) ItemVillaBar::villaGiftPending = false;
    // Read again after the possible drop above, so playUnlock runs only with k of 1 or more and
    // its items_[k - 1] stays in range.
    const bool unlocking = ItemVillaBar::villaGiftPending;
    if (redDot_) {
        showNode(redDot_, getStoredBool(villa::kRedDotKey, false));
        // The dot moves down one row per villa: k = 0 gives y 1798.39, k = 2 gives 1076.39.
        redDot_->setPosition(eng::Vec2(685.04f, 1798.39f - kRowStep * static_cast<float>(k)));
    }
    for (int i = 0; i < villa::kRoomCount; ++i) {
        eng::Node* item = items_[i];
        if (!item) continue;
        const VillaItemState s = villaItemState(i, k, unlocking);
        // Hidden first, so a bar from an earlier call does not stay on an item that is now locked
        // or complete.
        showNode(childByEntry(item, kProgressEntry), false);
        showNode(item->getChildByName("lock"), s.locked);
        if (eng::Node* picture = childByEntry(item, kPictureEntry))
            picture->setColor(s.locked ? kGrey : kWhite);
        showNode(childByEntry(item, kBadgeEntry), s.complete);
        // The villa about to unlock can have progress while drawn locked; playUnlock brings up its
        // bar.
        if (s.progress && !s.locked) setProgress(item, s.progressBought, s.progressPieces);
    }
    if (scroll_) {
        // For k of 3 or more an unlock jumps to the bottom, as its effects begin after 0.1 s and a
        // 2 s scroll would still be moving then.
        if (k <= 1) {
            scroll_->scrollToTop(1.0f, true);
        } else if (k == 2 || !unlocking) {
            scroll_->scrollToBottom(2.0f, true);
        } else {
            scroll_->jumpToBottom();
        }
    }
    if (unlocking) playUnlock(k);
}

// Needs k from 1 up to the last index of items_, which is read here without a range check. The
// steps run at about 0.1, 0.43, 0.7 and 7.2 s. Only the last one clears the flag, so an unlock cut
// short leaves it set and the next show starts it again.
void GameVillaSelect::playUnlock(int k) {
    unlockRunning_ = true;
    eng::Node* list = scroll_ ? static_cast<eng::Node*>(scroll_) : root_;
    // The effects follow the row: k = 1 gives 1269.18 and k = 4 gives 186.18.
    const float y = 1630.18f - kRowStep * static_cast<float>(k);
    eng::Node* driver = eng::Node::create();
    addChild(driver);
    eng::Node* item = items_[k];
    eng::Node* previous = items_[k - 1];
    driver->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.1), eng::CallFunc::create([=] {
            addParticleEffect(list, "by/tlf_rew_two.plist", eng::Vec2(359, y), eng::Vec2(0.5f, 0.5f), 1.0f);
            addParticleEffect(list, "by/tlf_sea_hairstyle.plist", eng::Vec2(359, y), eng::Vec2(0.5f, 0.5f),
                              1.0f);
            showNode(childByEntry(previous, kBadgeEntry), true);
            showNode(childByEntry(previous, kProgressEntry), false);
            if (item) setProgress(item, 0, villa::piecesOf(k));
            if (eng::SkeletonAnimation* lock = lockOf(item)) lock->setAnimation(0, "animation", false);
        }),
        eng::DelayTime::create(1.0 / 3), eng::CallFunc::create([=] {
            // Leaves this step only. The sequence goes on, so the flag is still cleared and home
            // still entered.
            if (!item) return;
            // The lock disappears after 0.8 s, just as the tint below reaches white.
            if (eng::Node* lock = item->getChildByName("lock"))
                lock->runAction(eng::Sequence::create(eng::DelayTime::create(0.8), eng::Hide::create()));
            if (eng::Node* picture = childByEntry(item, kPictureEntry))
                picture->runAction(eng::TintTo::create(0.8, kWhite));
        }),
        eng::DelayTime::create(0.2667), eng::CallFunc::create([=] {
            auto* sweep = eng::SkeletonAnimation::createWithFile(
                kSweepSkeleton, "hon_beautiful/hon_file/sweep_light.atlas", 1.0f);
            if (!sweep) return;
            sweep->setPosition(eng::Vec2(30, y - 146));
            sweep->setAnimation(0, "animation", false);
            list->addChild(sweep, 9);
        }),
        eng::DelayTime::create(6.5), eng::CallFunc::create([k] {
            // The flag and the stored choice are settled before returnToHome, so the home entry
            // finds villa k chosen and no unlock pending.
            ItemVillaBar::villaGiftPending = false;
            setStoredInt(villa::kChosenRoomKey, k);
            setStoredBool(villa::kRedDotKey, false);
            SceneHome::returnToHome(kEnterFromEvent);
        })));
}

void GameVillaSelect::onTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) return;
    if (type == eng::ui::TouchEventType::BEGAN) {
        node->setColor(kGrey);
        return;
    }
    if (type == eng::ui::TouchEventType::CANCELED) {
        node->setColor(kWhite);
        return;
    }
    if (type != eng::ui::TouchEventType::ENDED) return;
    node->setColor(kWhite);
    // Once a choice or a close has begun, a release still restores the colour but cannot start a
    // second one.
    if (closing_) return;
    const VillaTap tap = villaTap(node->getTag(), ItemVillaBar::villaGiftPending);
    if (tap == VillaTap::Ignore) return;
    playSoundEffect(kSoundButton);
    switch (tap) {
        case VillaTap::Close:
            close();
            break;
        case VillaTap::Choose:
            closing_ = true;
            setStoredInt(villa::kChosenRoomKey, node->getTag());
            setStoredBool(villa::kRedDotKey, false);
            SceneHome::returnToHome(kEnterFromEvent);
            break;
        case VillaTap::Locked:
            noticeTimeline_->gotoFrameAndPlay(0, 120, false);
            break;
        case VillaTap::Ignore:
            break;
    }
}

void GameVillaSelect::close() {
    // Set before the closing frames play, since the layer stays for another 1/3 s and its items
    // could still be released. That delay covers the 20 frames at 60 a second; a shorter one would
    // cut them off.
    closing_ = true;
    if (closeButton_) closeButton_->setEnabled(false);
    timeline_->gotoFrameAndPlay(80, 100, false);
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0 / 3), eng::RemoveSelf::create()));
}

}  // namespace qb
