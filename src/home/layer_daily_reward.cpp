/*
 * Runs a seven-day reward from two stored integers, the calendar day of the last claim and its
 * reward index. The static methods work out today's index and rewards; init() builds the popup and
 * refresh() draws the days and the plant from the same store. A claim stores everything first and
 * then only plays a show: claim() starts the rain, grow() the plant's growth, showRewards() the
 * icons and closeAfterClaim() the removal, with delayed actions leading from step to step. Both
 * ways of closing post kCheckShowLayer.
 */
#include "home/layer_daily_reward.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/common_helpers.h"
#include "core/current_level.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/scene.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/widget.h"
#include "formats/name_table.h"
#include "home/layer_chest_reward.h"
#include "home/scene_home.h"

namespace qb {

namespace {
// Text 14 is the coin store's title in our table; the daily reward has a title of its own.
constexpr int kTextTitle = 103, kTextSubtitle = 104, kTextClaim = 106, kTextDay = 108;
constexpr int kTextToClaim = 105, kTextClaimed = 107;

// The day's number goes where its text says (%d), for languages that put it first; a text without
// the mark is followed by the number.
std::string dayLabel(std::string text, int day) {
    // Only the first mark is replaced, and 2 is the length of "%d". For day 3, "Day %d" and "Day"
    // both give "Day 3".
    const size_t mark = text.find("%d");
    if (mark == std::string::npos) return text + " " + std::to_string(day);
    return text.replace(mark, 2, std::to_string(day));
}
constexpr int kOpenEnd = 30;
constexpr int kRainStart = 120, kRainEnd = 247;
constexpr int kCloseStart = 483, kCloseEnd = 513;
constexpr float kCloseRemoveSeconds = 0.5f;
constexpr float kClaimCloseSeconds = 25.0f / 60.0f;
constexpr float kRainSeconds = 2.2f;
constexpr int kRewardsDim = 170;
constexpr int kMinLevel = 5;
constexpr const char* kPlantSkeleton = "hon_beautiful/hon_place/daily_flower.skel";
constexpr const char* kRainSkeleton = "hon_beautiful/hon_london/rainning.skel";
// Indexed by reward index: entry i leads from the stage of restingStage(i, false) to that of
// restingStage(i, true), so the order must not change.
constexpr const char* kGrowth[LayerDailyReward::kDays] = {"plant1_2", "plant2_3", "plant3_4", "plant4_5",
                                                          "plant5_6", "plant6_7", "plant7_8"};

std::string restingStage(int index, bool claimed) {
    // Stages run from plant1 to plant8. Index 0 rests at plant1 before its claim and at plant2
    // after it; index 6 claimed gives plant8.
    return "plant" + std::to_string(std::min(index + (claimed ? 1 : 0), 7) + 1);
}
}  // namespace

bool LayerDailyReward::hasShow = false;

// --- the rules -----------------------------------------------------------------------------------

int LayerDailyReward::rewardIndexFor(int lastDay, int storedIndex, int today) {
    const int index = std::clamp(storedIndex, 0, kDays - 1);
    // With the last claim on day 100 at index 2, day 101 gives 3, day 100 gives 2 and day 103
    // gives 0. After index 6 the next day gives 7 % 7 = 0. A day earlier than the last claim also
    // ends at 0.
    if (lastDay != -1 && today - lastDay == 1) return (index + 1) % kDays;
    if (lastDay != -1 && today == lastDay) return index;
    return 0;
}

int LayerDailyReward::getRewardIndex() {
    const int last = getStoredInt(kKeyDay, -1);
    const int today = getCalendarDay();
    const int index = rewardIndexFor(last, getStoredInt(kKeyIndex, -1), today);
    // The same cases in which rewardIndexFor() falls through to 0. The stored day is left alone,
    // so isClaimedToday() does not change. Callers such as refresh() can therefore write to the
    // store just by asking for the index.
    if (last == -1 || (today != last && today - last != 1)) setStoredInt(kKeyIndex, 0);
    return index;
}

bool LayerDailyReward::isClaimedToday() { return getStoredInt(kKeyDay, -1) == getCalendarDay(); }

// init() sets hasShow however the popup was opened, so one opened earlier in this run also stops
// the automatic one.
bool LayerDailyReward::canAutoShow() { return !hasShow && !isClaimedToday() && currentLevel() >= kMinLevel; }

void LayerDailyReward::saveClaim() {
    // The index must be read before the day is stored: once the last day is today,
    // rewardIndexFor() returns the stored index instead of the next one.
    const int index = getRewardIndex();
    setStoredInt(kKeyIndex, index);
    setStoredInt(kKeyDay, getCalendarDay());
}

std::vector<std::pair<int, int>> LayerDailyReward::rewardsOf(int index) {
    const int i = std::clamp(index, 0, kDays - 1);
    std::vector<std::pair<int, int>> rewards = {{kItemCoins, 2000 + 500 * i}};
    // Index 0 pays 2000 coins alone, index 3 pays 3500 and one booster, index 6 pays 5000 and two.
    // Each booster is drawn separately, so both can be the same item, listed as two pairs.
    const int boosters = i == 6 ? 2 : (i >= 3 ? 1 : 0);
    for (int b = 0; b < boosters; ++b)
        rewards.emplace_back(kItemBooster1 + static_cast<int>(lrand48() % 2), 1);
    return rewards;
}

std::vector<eng::Vec2> LayerDailyReward::rewardPlaces(int count, bool tall) {
    const float y = tall ? 720 : 640;
    switch (count) {
        case 1:
            return {{360, y}};
        case 2:
            return {{260, y}, {460, y}};
        default:
            return {{210, y}, {360, y}, {510, y}};
    }
}

// --- the popup -----------------------------------------------------------------------------------

LayerDailyReward* LayerDailyReward::create() { return eng::createAndInit<LayerDailyReward>(); }

bool LayerDailyReward::init() {
    if (!PopupLayer::init()) return false;
    // The panel moves up on a tall screen, not the whole layout.
    initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityMessage, kOpenEnd, 0);
    eng::Node* root = childByEntry(getRootNode(), kEntryRoot);
    if (root && isTallScreen()) root->setPositionY(160);
    eng::Node* panel = findByEntries(root, {kEntryFrame, kEntryPanel});
    closeButton_ = childByEntry(panel, kEntryClose);
    bindButton(closeButton_);
    claimButton_ = childByEntry(panel, kEntryClaim);
    bindButton(claimButton_);
    setLocalizedText(textChild(claimButton_), kTextClaim);
    setLocalizedText(textChild(childByEntry(panel, kEntryTitle)), kTextTitle);
    if (panel) setLocalizedText(panel->getChildByName("Text_DailySubtitle"), kTextSubtitle, 2);
    for (int day = 1; day <= kDays; ++day) {
        if (eng::Node* node = dayNode(day)) {
            setLocalizedText(node->getChildByName("Text"), dayLabel(getStringById(kTextDay), day));
        }
    }
    if (eng::Node* holder = panel ? panel->getChildByName(kPlantName) : nullptr) {
        plant_ = eng::SkeletonAnimation::createWithFile(kPlantSkeleton, atlasOf(kPlantSkeleton));
        holder->addChild(plant_);
    }
    refresh();
    // Set last, so a popup that failed at the base init() does not count as shown.
    hasShow = true;
    return true;
}

eng::Node* LayerDailyReward::dayNode(int day) const {
    eng::Node* days = findByEntries(getRootNode(), {kEntryRoot, kEntryFrame, kEntryPanel, kEntryDays});
    return days ? days->getChildByName(getNameTableEntry(kEntryDay) + std::to_string(day)) : nullptr;
}

void LayerDailyReward::refresh() {
    const int today = getRewardIndex();
    const bool claimed = isClaimedToday();
    for (int i = 0; i < kDays; ++i) {
        eng::Node* node = dayNode(i + 1);
        // At index 2 before the claim, days 1 and 2 have the tick and reward nodes and day 3 the
        // today and open nodes. After the claim day 3 swaps open for bud and gains the tick; its
        // reward node stays hidden until the index has moved on.
        const bool before = i < today, current = i == today;
        showNode(childByEntry(node, kEntryToday), current);
        showNode(childByEntry(node, kEntryTick), before || (current && claimed));
        showNode(childByEntry(node, kEntryReward), before);
        showNode(childByEntry(node, kEntryBud), !current || claimed);
        showNode(childByEntry(node, kEntryOpen), current && !claimed);
    }
    eng::Node* panel = findByEntries(getRootNode(), {kEntryRoot, kEntryFrame, kEntryPanel});
    showNode(claimButton_, !claimed);
    if (panel) {
        showNode(panel->getChildByName(kClaimedName), claimed);
        setLocalizedText(panel->getChildByName(kMessageName), claimed ? kTextClaimed : kTextToClaim, 3);
    }
    if (plant_) plant_->setAnimation(0, restingStage(today, claimed), true);
}

void LayerDailyReward::setButtonsEnabled(bool enabled) {
    for (eng::Node* b : {claimButton_, closeButton_}) {
        // The cast gives null for a missing button or a node that is no widget, and both are
        // skipped.
        if (auto* w = dynamic_cast<eng::ui::Widget*>(b)) w->setEnabled(enabled);
    }
}

void LayerDailyReward::onButton(int tag) {
    if (claiming_) return;
    if (tag == kTagClose) {
        setButtonsEnabled(false);
        close(kCloseStart, kCloseEnd);
        // The chain goes on after every popup it opened, however it closes.
        runAction(eng::Sequence::create(
            eng::DelayTime::create(kCloseRemoveSeconds - kRemoveDelay), eng::CallFunc::create([] {
                eng::NotificationCenter::getInstance()->postNotification(SceneHome::kCheckShowLayer);
            })));
    } else if (tag == kTagClaim && !isClaimedToday()) {
        claim();
    }
}

void LayerDailyReward::claim() {
    claiming_ = true;
    // Neither button may act again: a second claim would pay twice, a close would cut the show.
    setButtonsEnabled(false);
    playSoundEffect(kSoundButton);
    claimIndex_ = getRewardIndex();
    // Drawn once and kept, since another rewardsOf() call could give other boosters; showRewards()
    // reads the same list that is paid here.
    rewards_ = rewardsOf(claimIndex_);
    saveClaim();
    for (const auto& [item, count] : rewards_) Inventory::addItem(item, count);

    if (claimButton_) claimButton_->runAction(eng::ScaleTo::create(0.5f, 0));
    eng::Node* days = findByEntries(getRootNode(), {kEntryRoot, kEntryFrame, kEntryPanel, kEntryDays});
    if (days)
        days->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::ScaleTo::create(0.2f, 0)));
    if (getTimeline()) getTimeline()->gotoFrameAndPlay(kRainStart, kRainEnd, false);
    if (plant_ && plant_->getParent()) {
        auto* rain = eng::SkeletonAnimation::createWithFile(kRainSkeleton, atlasOf(kRainSkeleton));
        // Loops, so it plays until grow() removes it by kRainName from the plant's parent.
        rain->setAnimation(0, "animation", true);
        plant_->getParent()->addChild(rain, 1, kRainName);
    }
    playSoundEffect("yk_bad_one_to_many");
    // The growth uses the index kept at the tap, so it matches the claim even if the calendar day
    // changes during the rain.
    runAction(eng::Sequence::create(eng::DelayTime::create(kRainSeconds),
                                    eng::CallFunc::create([this] { grow(claimIndex_); })));
}

void LayerDailyReward::grow(int index) {
    if (plant_ && plant_->getParent()) plant_->getParent()->removeChildByName(kRainName);
    if (plant_) {
        plant_->setAnimation(0, kGrowth[std::clamp(index, 0, kDays - 1)], false);
        // Queued behind the one-shot growth on the same track: index 2 plays plant3_4 and then
        // loops plant4.
        plant_->addAnimation(0, restingStage(index, true), true);
    }
    eng::Node* panel = findByEntries(getRootNode(), {kEntryRoot, kEntryFrame, kEntryPanel});
    if (panel) setLocalizedText(panel->getChildByName(kMessageName), kTextClaimed, 3);
    eng::Node* days = childByEntry(panel, kEntryDays);
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this, days] {
                                        // The row of days is still scaled to 0 by claim(), so its
                                        // new state is set unseen and appears as the row grows
                                        // back.
                                        refresh();
                                        if (days) days->runAction(eng::ScaleTo::create(0.2f, 1));
                                        showRewards();
                                    })));
}

void LayerDailyReward::showRewards() {
    eng::Node* root = childByEntry(getRootNode(), kEntryRoot);
    eng::Node* panel = findByEntries(root, {kEntryFrame, kEntryPanel});
    if (panel) {
        auto* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, kRewardsDim), panel->getContentSize().width,
                                            panel->getContentSize().height);
        panel->addChild(dim, 50);
    }
    const bool tall = isTallScreen();
    const std::vector<eng::Vec2> places = rewardPlaces(static_cast<int>(rewards_.size()), tall);
    const eng::Vec2 start(110, tall ? 720 : 640);
    for (size_t i = 0; i < rewards_.size(); ++i) {
        // Plain copies: a lambda below captures them.
        const int item = rewards_[i].first;
        const int count = rewards_[i].second;
        eng::Node* icon = Inventory::createGlowingItemIcon(item, count, 8, true);
        if (!icon) continue;
        icon->setPosition(start);
        addChild(icon, 60);
        // Icon i appears after 0.3 * i s and is done 2.8 s later (1 s jump, 1 s wait, 0.3 s pause,
        // 0.5 s shrink): icon 0 at 2.8 s, icon 2 at 3.4 s. Those after the first stay hidden until
        // their Show.
        const float appear = 0.3f * static_cast<float>(i);
        icon->setVisible(i == 0);
        icon->runAction(eng::Sequence::create(
            eng::DelayTime::create(appear), eng::Show::create(), eng::JumpTo::create(1.0f, places[i], 100, 1),
            eng::DelayTime::create(1.0f), eng::CallFunc::create([icon, item, count] {
                // The reward was stored with the claim: this flight only shows it.
                SceneHome* home = SceneHome::instance;
                // The home scene holds the flight because the popup is removed about 1.2 s after
                // the last one starts. Without a home scene the icon's parent, this popup, holds
                // it.
                eng::Node* parent = home ? static_cast<eng::Node*>(home) : icon->getParent();
                if (!parent) return;
                const eng::Vec2 from = parent->convertToNodeSpace(icon->convertToWorldSpace(eng::Vec2::ZERO));
                const eng::Vec2 to = parent->convertToNodeSpace(SceneHome::coinsFlyTarget());
                if (item == kItemCoins) {
                    ItemCoins::playCoinsFlyDisplay(parent, from, to, count);
                } else {
                    Inventory::playItemFlyDisplay(item, parent, from, to, count, 0.6f);
                }
                playSoundEffect("yk_ope_in_place");
            }),
            eng::DelayTime::create(0.3f), eng::ScaleTo::create(0.5f, 0), eng::CallFunc::create([this] {
                // Counts finished icons: with three pairs, the third one to finish starts the
                // closing.
                if (++landed_ == static_cast<int>(rewards_.size())) closeAfterClaim();
            })));
    }
    if (rewards_.empty()) closeAfterClaim();
}

void LayerDailyReward::closeAfterClaim() {
    if (getTimeline()) getTimeline()->gotoFrameAndPlay(kCloseStart, kCloseEnd, false);
    playSoundEffect(kSoundPopupClose);
    // The sequence runs on the popup itself, so RemoveSelf has to come last, after the
    // notification is posted.
    runAction(eng::Sequence::create(eng::DelayTime::create(kClaimCloseSeconds), eng::CallFunc::create([] {
                                        eng::NotificationCenter::getInstance()->postNotification(
                                            SceneHome::kCheckShowLayer);
                                    }),
                                    eng::RemoveSelf::create()));
}

}  // namespace qb
