/*
 * Configures three chest popups, with one, two or three rewards, by handing initReward() a layout,
 * a chest, slot numbers and sound times; the shared base runs the show. Only the one-reward popup
 * overrides flyTarget(), so the other two use the base's target.
 */
#include "core/common_helpers.h"
#include "core/inventory.h"
#include "home/layer_chest_reward_1.h"
#include "home/layer_chest_reward_2.h"
#include "home/layer_chest_reward_3.h"

namespace qb {

namespace {
constexpr int kEntryChestBox = 867, kChestBoxTimeline = 869;
constexpr int kEntryGiftBox = 1849, kGiftBoxTimeline = 1851;
constexpr const char* kBlueChest = "hon_beautiful/hon_hmn/chest_blue.skel";
constexpr const char* kPurpleChest = "hon_beautiful/hon_mexico/chest_purple.skel";
// Not one time per reward: the two-reward popup takes kThreeReefs with only two slots.
const std::vector<float> kOneReef = {0.5f};
const std::vector<float> kThreeReefs = {0.5f, 0.96667f, 1.58333f};
}  // namespace

LayerChestReward1* LayerChestReward1::create() { return eng::createAndInit<LayerChestReward1>(); }

bool LayerChestReward1::init() {
    return initReward({kLayoutEntry, kEntryChestBox, kChestBoxTimeline, kBlueChest, {2}, kOneReef});
}

eng::Vec2 LayerChestReward1::flyTarget(int item) const {
    // The caller gives its target in the parent's space.
    if (flyTarget_ != eng::Vec2(-1, -1)) {
        // Callers expect world space, so the target is converted; without a parent it is returned
        // as given.
        return getParent() ? getParent()->convertToWorldSpace(flyTarget_) : flyTarget_;
    }
    // A tall screen raises the last two places by 160, for example 1230 to 1390; the dice place
    // stays at 170.
    const bool tall = isTallScreen();
    if (item == kItemDashDice) return eng::Vec2(600, 170);
    if (item == kItemNoEffect) return eng::Vec2(552, tall ? 1372.59f : 1212.59f);
    return eng::Vec2(50, tall ? 1390 : 1230);
}

LayerChestReward2* LayerChestReward2::create() { return eng::createAndInit<LayerChestReward2>(); }

bool LayerChestReward2::init() {
    return initReward({kLayoutEntry, kEntryGiftBox, kGiftBoxTimeline, kPurpleChest, {1, 2}, kThreeReefs});
}

LayerChestReward3* LayerChestReward3::create() { return eng::createAndInit<LayerChestReward3>(); }

bool LayerChestReward3::init() {
    return initReward({kLayoutEntry, kEntryChestBox, kChestBoxTimeline, kBlueChest, {1, 2, 3}, kThreeReefs});
}

}  // namespace qb
