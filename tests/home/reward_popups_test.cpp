/*
 * Puts each chest reward popup on a scene, gives it item pairs and follows the stored coin and
 * item counts until the popup and its flying icons are gone. The stock is read before the pairs
 * are added and compared right after and at the very end, so a late or double credit gives a wrong
 * total. Two shorter tests check only the point an item flies to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fly_credit_node.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "eng/base/ref.h"
#include "eng/runtime/director.h"
#include "harness.h"
#include "home/layer_chest_reward_1.h"
#include "home/layer_chest_reward_2.h"
#include "home/layer_chest_reward_3.h"
#include "home/scene_home.h"
#include "killed_child.h"

namespace {

using qb::Inventory;
using qb::ItemCoins;

// Looks at direct children only, so a flight hung under the popup instead of the scene would not
// be counted. The cast gives null for other node types, which adds 0.
int flightsIn(eng::Node* parent) {
    int n = 0;
    for (eng::Node* child : parent->getChildren()) n += dynamic_cast<qb::FlyCreditNode*>(child) != nullptr;
    return n;
}

// Each variant credits the pairs it shows when they are added, shows them, lets them fly from the
// scene and is gone after about 4.68 s; the flights pay nothing more.
TEST(RewardPopups, EachVariantCreditsItsPairsOnceAtAddAndOnlyShowsTheFlight) {
    struct Case {
        int variant;
        int shown;
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}}) {
        qbtest::Harness harness;
        eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
        harness.frames(1);
        qb::LayerChestReward* popup = nullptr;
        if (c.variant == 1) popup = qb::LayerChestReward1::create();
        if (c.variant == 2) popup = qb::LayerChestReward2::create();
        if (c.variant == 3) popup = qb::LayerChestReward3::create();
        ASSERT_NE(popup, nullptr);
        // The popup takes itself off the scene before the last getParent() call, so this reference
        // keeps the object alive for that read.
        eng::RefPtr<qb::LayerChestReward> keep(popup);
        harness.scene()->addChild(popup, 20);
        const int coins = ItemCoins::count();
        const int wild = Inventory::getCount(qb::kItemWildBall);
        const int undo = Inventory::getCount(qb::kItemUndo);
        popup->addRewardItem(qb::kItemCoins, 3000);
        popup->addRewardItem(qb::kItemWildBall, 2);
        popup->addRewardItem(qb::kItemUndo, 1);
        popup->addRewardItem(qb::kItemUndo, 5);  // a fourth pair is ignored
        EXPECT_EQ(popup->getRewards().size(), 3u);
        const int wantCoins = coins + 3000;
        // All variants keep three pairs in getRewards(), but only the shown ones are credited:
        // variant 2 adds 3000 coins and 2 wild balls and leaves the undo count as it was.
        const int wantWild = wild + (c.shown >= 2 ? 2 : 0);
        const int wantUndo = undo + (c.shown >= 3 ? 1 : 0);
        const auto expectStored = [&](const char* when) {
            EXPECT_EQ(ItemCoins::count(), wantCoins) << c.variant << " " << when;
            EXPECT_EQ(Inventory::getCount(qb::kItemWildBall), wantWild) << c.variant << " " << when;
            EXPECT_EQ(Inventory::getCount(qb::kItemUndo), wantUndo) << c.variant << " " << when;
        };
        expectStored("at add");

        // The steps add up to 2.4, 4.35, 4.45, 4.85 and 6.35 s, which brackets the popup's end and
        // then outlasts the flights.
        harness.step(2.4);
        int icons = 0;
        for (int slot = 1; slot <= 3; ++slot) {
            eng::Node* s = qbtest::Harness::find(
                popup, "Layer/Panel_Frame/Node_RewardContent/Node_RewardSlot" + std::to_string(slot));
            // A missing slot node and an empty one both count as not shown.
            if (s && !s->getChildren().empty()) ++icons;
        }
        EXPECT_EQ(icons, c.shown) << c.variant;
        // A tap anywhere closes nothing.
        harness.tapAt(eng::Vec2(360, 640));
        harness.step(1.95);
        EXPECT_EQ(popup->getParent(), harness.scene()) << c.variant;
        harness.step(0.1);
        EXPECT_EQ(flightsIn(harness.scene()), c.shown) << "flights belong to the scene";
        harness.step(0.4);
        EXPECT_EQ(popup->getParent(), nullptr) << c.variant << " removed itself at about 4.68 s";
        harness.step(1.5);
        EXPECT_EQ(flightsIn(harness.scene()), 0);
        expectStored("after the flights");
    }
}

TEST(RewardPopups, TheOneRewardPopupFliesDiceAndNoEffectItemsToTheirPlacesUnlessTargeted) {
    qbtest::Harness harness;
    auto* popup = qb::LayerChestReward1::create();
    harness.scene()->addChild(popup);
    EXPECT_EQ(popup->flyTarget(qb::kItemDashDice), eng::Vec2(600, 170));
    EXPECT_EQ(popup->flyTarget(qb::kItemNoEffect), eng::Vec2(552, 1212.59f));
    EXPECT_EQ(popup->flyTarget(qb::kItemCoins), eng::Vec2(50, 1230));
    // A target set by the caller replaces the place chosen by item.
    popup->setFlyTarget(eng::Vec2(200, 300));
    EXPECT_EQ(popup->flyTarget(qb::kItemDashDice), eng::Vec2(200, 300));
}

TEST(RewardPopups, TheOtherVariantsFlyToTheHomeCoins) {
    qbtest::Harness harness;
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.frames(1);
    auto* popup = qb::LayerChestReward3::create();
    harness.scene()->addChild(popup);
    EXPECT_EQ(popup->flyTarget(qb::kItemCoins), eng::Vec2(276, 1210));
}

}  // namespace
