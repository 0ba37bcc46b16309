/*
 * Checks the home scene and the services around it: quest progress, chest and star counters,
 * crediting of purchases, moving between home and level, and the layout on normal and tall
 * screens. The counter and purchase tests mostly call static functions and read the stored result.
 * The scene tests replace the running scene, advance the harness and then look nodes up by path or
 * name table entry. Many settings are static and are read when a scene is created or entered, so
 * they are set before the scene is replaced and some are put back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/level_config.h"
#include "core/common_helpers.h"
#include "core/item_coins.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/sprite_frame.h"
#include "events/wheels/layer_sale_treasure_wheel.h"
#include "formats/name_table.h"
#include "harness.h"
#include "home/item_level_chest_icon.h"
#include "home/item_quest_icon.h"
#include "home/layer_coins_store.h"
#include "home/layer_daily_reward.h"
#include "home/layer_inbox.h"
#include "home/scene_home.h"
#include "home/villa/game_villa_layer.h"
#include "level/layer_play_level.h"
#include "level/layer_rate_us.h"
#include "level/scene_game.h"

namespace {

// Progress is accepted when a quest runs, the level is at least 20 and the colour fits the quest.
// With quest type 2 stored, colour 3 counts and colour 2 does not. A refused call returns false
// and leaves the count as it was.
TEST(QuestIcon, ProgressOnlyForTheRunningQuestsColourFromLevel20) {
    qbtest::Harness harness;
    // The count is static, so it is cleared here and again at the end to keep other tests
    // independent of this one.
    qb::ItemQuestIcon::tempCount = 0;
    qb::LevelConfig::setCurrentLevel(30);
    EXPECT_EQ(qb::ItemQuestIcon::type(), -1);
    EXPECT_FALSE(qb::ItemQuestIcon::addProgress(0, 4)) << "no quest runs";

    qb::setStoredInt("quest_type", 2);
    EXPECT_TRUE(qb::ItemQuestIcon::addProgress(3, 4));
    EXPECT_EQ(qb::ItemQuestIcon::tempCount, 5);
    // The count was 5 after the first call. A group of 30 adds no more than 10, which gives 15.
    EXPECT_TRUE(qb::ItemQuestIcon::addProgress(3, 30));
    EXPECT_EQ(qb::ItemQuestIcon::tempCount, 15) << "at most 10 per call";
    EXPECT_FALSE(qb::ItemQuestIcon::addProgress(2, 4));

    qb::LevelConfig::setCurrentLevel(19);
    EXPECT_FALSE(qb::ItemQuestIcon::isUnlocked());
    EXPECT_FALSE(qb::ItemQuestIcon::addProgress(3, 4));
    EXPECT_EQ(qb::ItemQuestIcon::tempCount, 15);
    qb::ItemQuestIcon::tempCount = 0;
}

TEST(HomeCounters, LevelChestClampAndVillaStars) {
    qbtest::Harness harness;
    // The chest count is held between zero and the number of levels needed: -3 on a new player
    // stays at 0, and 19 + 5 stops at the limit.
    qb::ItemLevelChestIcon::addLevels(-3);
    EXPECT_EQ(qb::ItemLevelChestIcon::count(), 0);
    qb::ItemLevelChestIcon::addLevels(19);
    qb::ItemLevelChestIcon::addLevels(5);
    EXPECT_EQ(qb::ItemLevelChestIcon::count(), qb::ItemLevelChestIcon::levelsNeeded);
    qb::GameVillaLayer::setStarNum(-4);
    EXPECT_EQ(qb::GameVillaLayer::getStarNum(), -4) << "written without a check";
    // The mail list is static, so this holds because the inbox tests empty it when they finish.
    EXPECT_EQ(qb::LayerInbox::getUnreadMailCount(), 0);
}

// Purchases are counted rather than flagged, so buying pack 2 twice leaves two to credit. Each
// pass pays at most one coin pack: the first two pay 50000 each for pack 2, the third pays 600000
// for pack 5 and the fourth finds nothing. The wheel spin is not a coin pack and does not use up a
// pass.
TEST(PurchasePoll, OneCoinPackPerPassLowestIdFirst) {
    qbtest::Harness harness;
    const int start = qb::ItemCoins::count();
    qb::LayerCoinsStore::setItemBought(5, true);
    qb::LayerCoinsStore::setItemBought(2, true);
    qb::LayerCoinsStore::setItemBought(2, true);
    qb::LayerCoinsStore::setItemBought(12, true);  // a treasure wheel spin, credited in the first pass

    qb::SceneBase::creditPurchases(harness.scene());
    EXPECT_EQ(qb::ItemCoins::count(), start + 50000);
    qb::SceneBase::creditPurchases(harness.scene());
    EXPECT_EQ(qb::ItemCoins::count(), start + 100000) << "two purchases of one pack are both credited";
    qb::SceneBase::creditPurchases(harness.scene());
    EXPECT_EQ(qb::ItemCoins::count(), start + 700000);
    qb::SceneBase::creditPurchases(harness.scene());
    EXPECT_EQ(qb::ItemCoins::count(), start + 700000);
    EXPECT_FALSE(qb::LayerCoinsStore::isItemBought(12));
    EXPECT_EQ(qb::LayerSaleTreasureWheel::getPendingSpins(), 1) << "every purchase is one spin";
}

TEST(PurchasePoll, AHomeSceneCreditsAPurchaseFromTheHostWithinASecond) {
    qbtest::Harness harness;
    qb::LevelConfig::setCurrentLevel(5);
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.frames(1);
    // Read after the scene has run a frame and before the purchase is reported, so the difference
    // comes from this purchase.
    const int start = qb::ItemCoins::count();
    // Reports the purchase as the host does. No pass is called by hand here, so the running scene
    // has to poll for it.
    eng::platform::nativeItemBought(1);
    harness.step(1.0);
    EXPECT_EQ(qb::ItemCoins::count(), start + 15000);
    harness.step(3.0);
    EXPECT_EQ(qb::ItemCoins::count(), start + 15000) << "credited once";
}

TEST(SceneHome, PlayRunsTheLevelSceneAndBackReturnsHome) {
    qbtest::Harness harness;
    // No booster unlocks on level 13, so no one-time booster hint covers the popup's Play.
    qb::LevelConfig::setCurrentLevel(13);
    qb::LayerDailyReward::hasShow = true;  // no entry popup covers the play button
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.frames(1);
    ASSERT_NE(dynamic_cast<qb::SceneHome*>(harness.scene()), nullptr);
    // This first tap comes too early on purpose: the popup must not open while the entry chain
    // still runs. The same tap half a second later does open it.
    harness.tap(harness.find(qb::SceneHome::kPlayButtonPath));
    EXPECT_EQ(harness.scene()->getChildByName(qb::getNameTableEntry(772)), nullptr)
        << "touches wait for the entry chain";
    harness.step(0.5);

    // Play opens the pre-level popup; its own Play starts the level through a fade.
    harness.tap(harness.find(qb::SceneHome::kPlayButtonPath));
    auto* popup =
        dynamic_cast<qb::LayerPlayLevel*>(harness.scene()->getChildByName(qb::getNameTableEntry(772)));
    ASSERT_NE(popup, nullptr);
    harness.step(0.5);
    harness.tap(popup->getPanelChild(qb::LayerPlayLevel::kEntryPlay));
    harness.step(1.0);
    // The cast tells which scene is running, since the fade has to be over before the level scene
    // takes the home's place.
    ASSERT_NE(dynamic_cast<qb::SceneGame*>(harness.scene()), nullptr);

    // Leaving before a shot: the leave popup sets the entry kind and asks the level scene to go home.
    qb::SceneHome::fromType = qb::kEnterFromLevelLeft;
    eng::NotificationCenter::getInstance()->postNotification("go_to_level");
    harness.step(1.0);
    ASSERT_NE(dynamic_cast<qb::SceneHome*>(harness.scene()), nullptr);
    EXPECT_EQ(qb::SceneHome::fromType, qb::kEnterFromLevelLeft);
}

TEST(SceneHome, CoinStoreOpensOnRequestAndClosesItself) {
    qbtest::Harness harness;
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.frames(1);
    eng::NotificationCenter::getInstance()->postNotification("show_coins_store");
    eng::Node* store = harness.scene()->getChildByName(qb::getNameTableEntry(419));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getLocalZOrder(), 1);
    // The store gets time to open before its close button is tapped, and again to close before it
    // is looked up.
    harness.step(0.6);
    harness.tap(qbtest::Harness::find(store, "Layer/Panel_Frame/Panel_Content/Button_Close"));
    harness.step(0.5);
    EXPECT_EQ(harness.scene()->getChildByName(qb::getNameTableEntry(419)), nullptr);
}

TEST(SceneHome, RateUsOpensOnAnEntryFromALevelWhenItMayShow) {
    qbtest::Harness harness;
    qb::LayerRateUs::hasShow = false;
    struct Entry {
        qb::EnterLevelFromType from;
        bool opens;
    };
    // Level 7 qualifies; an entry from a level opens it (not the app's launch), and only once a run.
    for (Entry entry : {Entry{qb::kEnterFromLaunch, false}, Entry{qb::kEnterFromLevelWon, true},
                        Entry{qb::kEnterFromLevelLeft, false}}) {
        qb::LevelConfig::setCurrentLevel(7);
        qb::SceneHome::fromType = entry.from;
        eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
        harness.step(0.6);
        EXPECT_EQ(harness.scene()->getChildByName(qb::LayerRateUs::kName) != nullptr, entry.opens);
    }
    // Both values are static and would otherwise carry over into later tests.
    qb::LayerRateUs::hasShow = false;
    qb::SceneHome::fromType = qb::kEnterFromLaunch;
}

}  // namespace

namespace {

// Every node the home binds is in the home layout under the panel it is looked up in, and tall
// screens move the layout up while the play panel and the villa bar's panel stay where they were.
TEST(SceneHome, TheLayoutHoldsEveryBoundNodeAndTallScreensShiftIt) {
    for (const bool tall : {false, true}) {
        qbtest::Harness::Options options;
        options.designHeight = tall ? 1440 : 1280;
        qbtest::Harness harness(options);
        qb::setTallScreen(tall);
        eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
        harness.frames(1);
        eng::Node* layout = harness.find(qb::SceneHome::kLayoutName);
        ASSERT_NE(layout, nullptr);
        // The shift is the extra height, 1440 - 1280 = 160.
        EXPECT_FLOAT_EQ(layout->getPositionY(), tall ? 160 : 0);
        // Looks an entry up under a given panel, so a node that exists but sits in another panel
        // does not pass.
        const auto node = [&](int panel, int entry) {
            return qb::childByEntry(qb::childByEntry(layout, panel), entry);
        };
        std::vector<int> mainEntries = {116};
        for (int e = 729; e <= 744; ++e) mainEntries.push_back(e);
        for (int e : mainEntries) EXPECT_NE(node(726, e), nullptr) << "main panel, entry " << e;
        // Entry 746 is left out because it belongs to panel 727 and is checked there.
        for (int e : {745, 747, 748, 749, 750, 751, 752, 753, 754})
            EXPECT_NE(node(725, e), nullptr) << "right panel, entry " << e;
        EXPECT_NE(node(727, 746), nullptr);
        EXPECT_NE(qb::childByEntry(layout, 724), nullptr);
        EXPECT_NE(qb::childByEntry(layout, 757), nullptr);
        // These three nodes share one table entry as a stem and differ by the digit 1 to 3 added
        // to it.
        for (int i = 1; i <= 3; ++i)
            EXPECT_NE(layout->getChildByName(qb::getNameTableEntry(758) + std::to_string(i)), nullptr) << i;
        eng::Node* play = qb::childByEntry(node(725, 754), 755);
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play, harness.find(qb::SceneHome::kPlayButtonPath));
        // Positions are compared in world space, where the layout's shift is included. Getting 330
        // and 0 for both heights means that these two panels are moved down by as much as the
        // layout moves up.
        EXPECT_FLOAT_EQ(node(725, 754)->convertToWorldSpace(eng::Vec2::ZERO).y, 330) << tall;
        EXPECT_FLOAT_EQ(qb::childByEntry(layout, 727)->convertToWorldSpace(eng::Vec2::ZERO).y, 0) << tall;
        qb::setTallScreen(false);
    }
}

// The sky keeps its size on the design screen and grows to cover a taller one.
TEST(SceneHome, TheBackgroundCoversTheScreenAndGrowsOnlyWhenTheScreenIsLarger) {
    for (const float height : {1280.0f, 1440.0f}) {
        qbtest::Harness::Options options;
        options.designHeight = height;
        qbtest::Harness harness(options);
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_ice_cli.plist");
        qb::setTallScreen(height > 1280);
        eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
        harness.frames(1);
        eng::Node* sky = harness.find(qb::SceneHome::kBackgroundPath);
        ASSERT_NE(sky, nullptr) << height;
        // The scale never drops below 1: a screen no taller than the background leaves it alone,
        // and a taller one scales it by the ratio of the two heights.
        const float expected =
            height > qb::SceneHome::kBackgroundHeight ? height / qb::SceneHome::kBackgroundHeight : 1;
        EXPECT_FLOAT_EQ(sky->getScale(), expected) << height;
        // The bounding box is given in the parent's coordinates, so the parent's world position is
        // added before it is compared with the screen edges. The background may reach past an edge
        // but must not fall short of one.
        const eng::Vec2 offset = sky->getParent()->convertToWorldSpace(eng::Vec2::ZERO);
        eng::Rect box = sky->getBoundingBox();
        box.origin += offset;
        EXPECT_LE(box.getMinY(), 0) << height;
        EXPECT_GE(box.getMaxY(), height) << height;
        EXPECT_LE(box.getMinX(), 0) << height;
        EXPECT_GE(box.getMaxX(), 720) << height;
        qb::setTallScreen(false);
    }
}

}  // namespace
