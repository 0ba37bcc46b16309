/*
 * Builds a reward popup that opens its chest without a tap, shows the rewards in numbered slots,
 * flies them to the home screen's coin target and removes itself. initReward schedules all of this
 * in one timed sequence, so rewards added before the reveal wait for it and later ones are drawn
 * at once. rewards_ and icons_ match by index, which is how addPair, revealRewards and flyRewards
 * work together. atlasOf and addRewardBurst are free helpers that the chest-opening popup uses as
 * well.
 */
#include "home/layer_chest_reward.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/common_helpers.h"
#include "core/inventory.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/skeleton/skeleton_animation.h"
#include "formats/name_table.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kOpenEndFrame = 30;
constexpr int kRevealStart = 30, kRevealEnd = 65;
constexpr int kChestDropEnd = 105;
constexpr int kChestOpenStart = 200, kChestOpenEnd = 255;
constexpr float kBurstSeconds = 2.0f;
constexpr float kChestSkeletonScale = 0.8f;
constexpr float kFlyScale = 0.6f;
constexpr const char* kSoundPairAppears = "yk_alg_reef";
constexpr const char* kSoundIconsAppear = "yk_mac_re_direction";
constexpr const char* kSoundLanded = "yk_ope_in_place";
}  // namespace

std::string atlasOf(const std::string& skelFile) {
    // Swaps the last extension, so "a/chest.skel" becomes "a/chest.atlas"; a name without a dot
    // just gets ".atlas" added.
    const size_t dot = skelFile.rfind('.');
    return (dot == std::string::npos ? skelFile : skelFile.substr(0, dot)) + ".atlas";
}

void addRewardBurst(eng::Node* parent, eng::Vec2 position) {
    if (!parent) return;
    const std::string file = getNameTableEntry(LayerChestReward::kBurstLayoutEntry);
    eng::Node* burst = eng::LayoutLoader::createNode(file);
    if (!burst) return;
    burst->setPosition(position);
    parent->addChild(burst, 5);
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file)) {
        burst->runAction(timeline);
        timeline->gotoFrameAndPlay(0, timeline->getDuration(), false);
    }
    // Removal hangs on a fixed 2 s and not on the timeline, so a burst without a timeline goes
    // away too.
    burst->runAction(eng::Sequence::create(eng::DelayTime::create(kBurstSeconds), eng::RemoveSelf::create()));
}

bool LayerChestReward::initReward(const Variant& variant) {
    if (!PopupLayer::init()) return false;
    slots_ = variant.slots;
    initPopup(getNameTableEntry(variant.layoutEntry), kDimOpacityDefault, kOpenEndFrame);

    eng::Node* content = findByEntries(getRootNode(), {kEntryFrame, kEntryContent});
    chest_ = childByEntry(content, variant.chestEntry);
    if (chest_) {
        chestTimeline_ = eng::LayoutLoader::createTimeline(getNameTableEntry(variant.chestTimelineEntry));
        if (chestTimeline_) {
            chest_->runAction(chestTimeline_.get());
            chestTimeline_->gotoFrameAndPlay(0, kChestDropEnd, false);
        }
        if (auto* skeleton = eng::SkeletonAnimation::createWithFile(
                variant.chestSkeleton, atlasOf(variant.chestSkeleton), kChestSkeletonScale)) {
            // The opening step below finds the skeleton again by this name.
            skeleton->setName("Chest");
            chest_->addChild(skeleton);
            skeleton->setAnimation(0, "init", false);
            skeleton->addAnimation(0, "standby", true);
        }
    }

    std::vector<eng::FiniteTimeAction*> steps;
    float at = 0;
    // reefTimes are moments counted from the start and must ascend, since each delay is the gap to
    // the one before: 0.5 and 0.8 become waits of 0.5 and 0.3.
    for (float t : variant.reefTimes) {
        steps.push_back(eng::DelayTime::create(t - at));
        steps.push_back(eng::CallFunc::create([] { playSoundEffect(kSoundPairAppears); }));
        at = t;
    }
    if (!steps.empty()) runAction(eng::Sequence::createWithVector(steps));
    runAction(eng::Sequence::create(
        eng::DelayTime::create(kOpenSeconds), eng::CallFunc::create([this] {
            if (chestTimeline_) chestTimeline_->gotoFrameAndPlay(kChestOpenStart, kChestOpenEnd, false);
            if (auto* skeleton = dynamic_cast<eng::SkeletonAnimation*>(
                    chest_ ? chest_->getChildByName("Chest") : nullptr)) {
                skeleton->setAnimation(0, "oppen1", false);
                skeleton->addAnimation(0, "box", true);
            }
        }),
        eng::DelayTime::create(kRevealDelay), eng::CallFunc::create([this] { revealRewards(); }),
        eng::DelayTime::create(kFlyDelay), eng::CallFunc::create([this] { flyRewards(); }),
        eng::DelayTime::create(kRemoveDelay), eng::RemoveSelf::create()));
    return true;
}

// Adds the item to the inventory as well. addStoredRewardItem leaves that to the caller, so mixing
// them up pays twice or not at all.
void LayerChestReward::addRewardItem(int item, int count) { addPair(item, count, true); }

void LayerChestReward::addStoredRewardItem(int item, int count) { addPair(item, count, false); }

void LayerChestReward::addPair(int item, int count, bool credit) {
    if (static_cast<int>(rewards_.size()) >= kMaxPairs) return;
    rewards_.emplace_back(item, count);
    const int index = static_cast<int>(rewards_.size()) - 1;
    // A pair past shownPairs() stays in the list but is neither credited nor drawn.
    if (index >= shownPairs()) return;
    // Stored now: the flight that follows only shows it.
    if (credit) Inventory::addItem(item, count);
    // The scheduled reveal has already run by then, so a late pair has to be drawn here.
    if (revealed_) revealRewards();
}

// Can run more than once. It starts at icons_.size(), so with two rewards placed and a third added
// only index 2 is handled; the sound, burst and timeline belong to the first run.
void LayerChestReward::revealRewards() {
    const bool first = !revealed_;
    revealed_ = true;
    eng::Node* content = findByEntries(getRootNode(), {kEntryFrame, kEntryContent});
    const std::string slotName = getNameTableEntry(kEntrySlot);
    const int shown = std::min(shownPairs(), static_cast<int>(rewards_.size()));
    for (int i = static_cast<int>(icons_.size()); i < shown; ++i) {
        eng::Node* slot = content ? content->getChildByName(slotName + std::to_string(slots_[i])) : nullptr;
        eng::Node* icon = Inventory::createGlowingItemIcon(rewards_[i].first, rewards_[i].second, 8, true);
        if (slot && icon) slot->addChild(icon);
        // A null keeps icons_[i] in step with rewards_[i] when a slot or icon is missing;
        // flyRewards skips it.
        icons_.push_back(slot && icon ? slot : nullptr);
    }
    if (!first) return;
    playSoundEffect(kSoundIconsAppear);
    addRewardBurst(childByEntry(content, kEntryRaised), eng::Vec2::ZERO);
    if (getTimeline()) getTimeline()->gotoFrameAndPlay(kRevealStart, kRevealEnd, false);
}

void LayerChestReward::flyRewards() {
    eng::Node* parent = getParent();
    for (size_t i = 0; i < icons_.size(); ++i) {
        eng::Node* slot = icons_[i];
        if (!slot) continue;
        slot->setVisible(false);
        if (!parent) continue;
        const auto& [item, count] = rewards_[i];
        // Goes through world space because slot and parent have different coordinates. The flight
        // is given the parent, as this popup is removed kRemoveDelay later.
        const eng::Vec2 from = parent->convertToNodeSpace(slot->convertToWorldSpace(eng::Vec2::ZERO));
        const eng::Vec2 to = parent->convertToNodeSpace(flyTarget(item));
        Inventory::playItemFlyDisplay(item, parent, from, to, count, kFlyScale);
        playSoundEffect(kSoundLanded);
    }
    if (getTimeline()) getTimeline()->gotoFrameAndPlay(kCloseStartFrame, kCloseEndFrame, false);
}

// Ignores the item: whatever its kind, it flies to the coin target.
eng::Vec2 LayerChestReward::flyTarget(int) const { return SceneHome::coinsFlyTarget(); }

}  // namespace qb
