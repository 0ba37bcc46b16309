/*
 * Keeps a stored count of rewarded-video views that refills by the hour, and runs the popup that
 * offers three rewards for watching one. refillFreeCoinsViews does the time arithmetic,
 * refillViews connects it to the store, and the panel's refresh calls that once a second. The
 * static offer joins the two popups: rollOffer replaces it, and LayerFreeCoinsReward copies it
 * when created, spends a view and credits the items before its animation runs. A roll before that
 * copy is taken changes what gets paid.
 */
#include "home/layer_free_coins.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/current_level.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/layer_message.h"
#include "core/localisation.h"
#include "core/node_rewarded_video.h"
#include "core/sound.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/ui/widget.h"
#include "formats/name_table.h"
#include "home/layer_chest_reward.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kHour = 3600;
constexpr const char* kOfferIconName = "Node_OfferIcon";
constexpr const char* kSoundPanel = "yk_wri_candidate";
constexpr int kCelebrateStart = 32, kCelebrateEnd = 72;
constexpr int kHoldFrame = 20;
constexpr int kCloseStart = 200, kCloseEnd = 220;
constexpr float kBurstAfter = 0.38333f;
const eng::Vec2 kBurstPlace(121, 101);
const eng::Vec2 kIconPlace(45, 80);
constexpr float kIconScale = 0.6f;
constexpr float kRollLockSeconds = 0.5f;
constexpr float kLightTurnPerSecond = 90;
constexpr const char* kNoVideoLayout = "io_cage_specification.csb";
constexpr int kTextNoVideoTitle = 46, kTextNoVideoMessage = 47, kTextNoVideoButton = 48;
constexpr int kPopupZOrder = 10;
constexpr float kRewardFlyDelay = 1.5f;
constexpr float kRewardIconScale = 0.8f;
}  // namespace

// Works on its own copy and reads neither store nor clock. When it finds no views and a start time
// of 0, it starts the refill itself.
FreeCoinsViews refillFreeCoinsViews(FreeCoinsViews state, int now) {
    int& s = state.startTime;
    int& v = state.viewsLeft;
    if (s >= 1) {
        if (now < s) {
            // The clock is behind the start time. With no views left the wait restarts from now;
            // with some left the refill stops until the views run out.
            s = v == 0 ? now : 0;
            return state;
        }
        if (v > 3) return state;
        // With 1 view, start 10000 and now 17500, the 7500 seconds make 2 full hours. As 3 views
        // are missing, the count becomes 3 and the start 17200, so the remaining 300 seconds still
        // count towards the next view.
        const int hours = (now - s) / kHour;
        const int missing = LayerFreeCoins::kMaxViews - v;
        if (hours < missing) {
            v += hours;
            s += kHour * hours;
        } else {
            v = LayerFreeCoins::kMaxViews;
        }
        if (v == LayerFreeCoins::kMaxViews) s = 0;
    }
    if (s == 0 && v == 0) s = now;
    return state;
}

// --- the views and the offer ---------------------------------------------------------------------

LayerFreeCoins::Offer LayerFreeCoins::offer = {{{kItemCoins, 1000}, {kItemCoins, 1000}, {kItemCoins, 1000}}};

bool LayerFreeCoins::canShow() { return currentLevel() >= kMinLevel; }

int LayerFreeCoins::viewsLeft() { return std::clamp(getStoredInt(kKeyViews, kMaxViews), 0, kMaxViews); }

// The sum is tested before it is clamped: 0 or below sets the start to now, even when a refill was
// already under way. A result of 1 to 3 leaves the start alone, and 5 is stored as 4.
void LayerFreeCoins::addViews(int delta) {
    const int views = viewsLeft() + delta;
    if (views < 1) setStoredInt(kKeyStart, getGameSeconds());
    setStoredInt(kKeyViews, std::clamp(views, 0, kMaxViews));
}

void LayerFreeCoins::refillViews() {
    const FreeCoinsViews before{getStoredInt(kKeyStart, 0), viewsLeft()};
    const FreeCoinsViews after = refillFreeCoinsViews(before, getGameSeconds());
    if (after.startTime != before.startTime) setStoredInt(kKeyStart, after.startTime);
    if (after.viewsLeft != before.viewsLeft) setStoredInt(kKeyViews, after.viewsLeft);
}

// Relies on refillViews having moved the start forward. With start 10000 and now 13000 it gives
// 600; a start more than an hour old gives 0.
int LayerFreeCoins::secondsToNextView() {
    const int start = getStoredInt(kKeyStart, 0);
    if (start < 1) return -1;
    return std::max(0, start + kHour - getGameSeconds());
}

LayerFreeCoins::Offer LayerFreeCoins::drawOffer() {
    Offer o;
    for (auto& slot : o) slot = {kItemCoins, 1000 + 50 * static_cast<int>(lrand48() % 4)};
    const long r = lrand48();
    // One random value decides both whether an item replaces coins and which item it is; the clock
    // picks the slot and the undo count. With r = 170 and now = 1000, 70 is below 80, 170 % 3 = 2
    // picks kItemUndo, 1000 % 3 = 1 picks the middle slot, and 1000 % 100 = 0 gives two.
    if (r % 100 < 80) {
        static constexpr int kItems[] = {kItemBooster1, kItemBooster1 + 1, kItemUndo};
        const int now = getGameSeconds();
        const int item = kItems[r % 3];
        o[now % 3] = {item, item == kItemUndo && now % 100 < 28 ? 2 : 1};
    }
    return o;
}

// --- the panel -----------------------------------------------------------------------------------

LayerFreeCoins* LayerFreeCoins::create() { return eng::createAndInit<LayerFreeCoins>(); }

bool LayerFreeCoins::init() {
    if (!PopupLayer::init()) return false;
    playSoundEffect(kSoundPanel);
    initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault);
    bindPanelButton(kEntryClose);
    watch_ = bindPanelButton(kEntryWatch);
    bindPanelButton(kEntryRoll);
    setLocalizedText(textChild(getPanelChild(kEntryTitle)), kTextTitle);
    if (eng::Node* panel = getPanel())
        setLocalizedText(panel->getChildByName("Text_FreeCaption"), kTextCaption);
    if (eng::Node* slots = getPanelChild(kEntrySlots)) {
        for (eng::Node* slot : slots->getChildren()) {
            slot->runAction(eng::RepeatForever::create(eng::Sequence::create(
                eng::RotateBy::create(1, 3), eng::RotateBy::create(2, -6), eng::RotateBy::create(1, 3))));
        }
    }
    if (eng::Node* light = getPanelChild(kEntryLight)) {
        light->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, kLightTurnPerSecond)));
    }
    // refresh goes first because it refills the views, while rollOffer reads the count without
    // refilling it.
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, "free_coins_refresh");
    rollOffer(0.5f);
    return true;
}

void LayerFreeCoins::refresh() {
    refillViews();
    const int left = viewsLeft();
    eng::Node* panel = getPanel();
    if (!panel) return;
    setLocalizedText(panel->getChildByName(kCounterName), std::to_string(kMaxViews - left) + "/4");
    // Counter and ticks show views used, not left. With 1 left the counter reads 3/4, and ticks 0,
    // 1 and 2 show while tick 3 does not.
    for (int k = 0; k < kMaxViews; ++k)
        showNode(panel->getChildByName(kTickName + std::to_string(k)), 3 - k >= left);
    eng::Node* countdown = panel->getChildByName(kCountdownName);
    auto* watch = dynamic_cast<eng::ui::Widget*>(watch_);
    if (left < 1) {
        showNode(countdown, true);
        const int next = secondsToNextView();
        setLocalizedText(textChild(countdown), formatDurationShort(std::max(next, 0)));
        showNode(watch_, false);
        if (watch) watch->setEnabled(false);
        return;
    }
    showNode(countdown, false);
    showNode(watch_, true);
    const bool ready = NodeRewardedVideo::isReady;
    setLocalizedText(textChild(watch_), ready ? kTextWatch : kTextNoVideo);
    // Without a video the button is greyed but still takes the tap, so it can say why.
    if (watch) watch->setEnabled(!watchLocked_);
    watch_->setColor(ready ? eng::Color3B(255, 255, 255) : kButtonPressedTint);
}

void LayerFreeCoins::showOffer() {
    eng::Node* slots = getPanelChild(kEntrySlots);
    if (!slots) return;
    size_t i = 0;
    for (eng::Node* slot : slots->getChildren()) {
        if (i >= offer.size()) break;
        // The old icon is found by its name and removed; otherwise each roll would stack another
        // one in the slot.
        slot->removeChildByName(kOfferIconName);
        if (eng::Node* icon = Inventory::createItemIcon(offer[i].first, offer[i].second, 1, false)) {
            icon->setName(kOfferIconName);
            icon->setPosition(kIconPlace);
            icon->setScale(kIconScale);
            slot->addChild(icon);
        }
        // Advances even when no icon was made, so the later offers stay with their own slots.
        ++i;
    }
}

void LayerFreeCoins::rollOffer(float delay) {
    offer = drawOffer();
    showOffer();
    // Celebrates only an offer that can be taken up now. From init the frames start after 0.5
    // seconds and the burst follows at about 0.88.
    if (viewsLeft() >= 1 && NodeRewardedVideo::isReady) {
        runAction(eng::Sequence::create(
            eng::DelayTime::create(delay), eng::CallFunc::create([this] {
                if (getTimeline()) getTimeline()->gotoFrameAndPlay(kCelebrateStart, kCelebrateEnd, false);
                playSoundEffect("yk_mac_re_direction");
            }),
            eng::DelayTime::create(kBurstAfter),
            eng::CallFunc::create([this] { addRewardBurst(getPanel(), kBurstPlace); })));
    } else if (delay == 1.5f && getTimeline()) {
        getTimeline()->gotoFrameAndPause(kHoldFrame);
    }
}

void LayerFreeCoins::onButton(int tag) {
    if (tag == kTagClose) {
        close(kCloseStart, kCloseEnd);
    } else if (tag == kTagWatch) {
        if (watchLocked_) return;
        if (!NodeRewardedVideo::isReady) {
            LayerMessage* message = LayerMessage::create();
            if (message && message->init(kNoVideoLayout, kTextNoVideoTitle, kTextNoVideoMessage,
                                         kTextNoVideoButton, 2)) {
                if (getParent()) getParent()->addChild(message, kPopupZOrder + 1);
            }
        } else if (viewsLeft() >= 1) {
            // No view is spent and nothing is paid at this point; LayerFreeCoinsReward does both
            // when it is created.
            NodeRewardedVideo::requestRewardedVideo(kVideoFreeCoins);
        }
    } else if (tag == kTagRoll) {
        rollOffer(0.01f);
        // Set before refresh so that the button is disabled at once. The callback clears it half a
        // second later and refreshes without waiting for the scheduled pass.
        watchLocked_ = true;
        refresh();
        runAction(
            eng::Sequence::create(eng::DelayTime::create(kRollLockSeconds), eng::CallFunc::create([this] {
                                      watchLocked_ = false;
                                      refresh();
                                  })));
    }
}

// --- the reward ----------------------------------------------------------------------------------

LayerFreeCoinsReward* LayerFreeCoinsReward::create() { return eng::createAndInit<LayerFreeCoinsReward>(); }

bool LayerFreeCoinsReward::init() {
    if (!PopupLayer::init()) return false;
    // The offer shown now: the panel draws a new one right after.
    rewards_ = LayerFreeCoins::offer;
    // With no view left, addViews(-1) would arrive at -1 and restart the refill clock, pushing
    // back the next view. The rewards below are credited either way.
    if (LayerFreeCoins::viewsLeft() >= 1) LayerFreeCoins::addViews(-1);
    // Credited before the popup is built, so a missing slot or icon further down affects the
    // display and not the payment.
    for (const auto& [item, count] : rewards_) Inventory::addItem(item, count);

    playSoundEffect(kSoundPanel);
    initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault);
    setLocalizedText(getPanelChild(kEntryTitle), kTextTitle, 1);
    // This class has its own kEntryTitle, which hides the base one, so the base constant must be
    // named in full to reach the node for the caption.
    setLocalizedText(textChild(getPanelChild(PopupLayer::kEntryTitle)), kTextCaption);
    const std::string slotName = getNameTableEntry(kEntrySlot);
    for (size_t i = 0; i < rewards_.size(); ++i) {
        eng::Node* slot = getPanel() ? getPanel()->getChildByName(slotName + std::to_string(i + 1)) : nullptr;
        eng::Node* icon = Inventory::createGlowingItemIcon(rewards_[i].first, rewards_[i].second, 8, true);
        if (!slot || !icon) continue;
        icon->setScale(kRewardIconScale);
        slot->addChild(icon);
    }
    // The popup ends by itself: the icons fly off after 1.5 seconds and the layer is removed
    // kRemoveDelay after that.
    runAction(eng::Sequence::create(eng::DelayTime::create(kRewardFlyDelay),
                                    eng::CallFunc::create([this] { flyRewards(); }),
                                    eng::DelayTime::create(kRemoveDelay), eng::RemoveSelf::create()));
    return true;
}

void LayerFreeCoinsReward::flyRewards() {
    eng::Node* parent = getParent();
    const std::string slotName = getNameTableEntry(kEntrySlot);
    for (size_t i = 0; i < rewards_.size(); ++i) {
        eng::Node* slot = getPanel() ? getPanel()->getChildByName(slotName + std::to_string(i + 1)) : nullptr;
        if (!slot) continue;
        slot->setVisible(false);
        if (!parent) continue;
        // Slot and target are given in different coordinates from the flight's, so both are
        // converted into the space of the parent, where the flight is played.
        const eng::Vec2 from = parent->convertToNodeSpace(slot->convertToWorldSpace(eng::Vec2::ZERO));
        const eng::Vec2 to = parent->convertToNodeSpace(SceneHome::coinsFlyTarget());
        Inventory::playItemFlyDisplay(rewards_[i].first, parent, from, to, rewards_[i].second, 0.6f);
        playSoundEffect("yk_ope_in_place");
    }
    if (getTimeline()) getTimeline()->gotoFrameAndPlay(kCloseStartFrame, kCloseEndFrame, false);
}

}  // namespace qb
