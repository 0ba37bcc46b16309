/*
 * Tests the free coins offer from its hourly view counter, through the home icon and the panel, to
 * the reward for a watched video. The view rule is checked first as a plain calculation and then
 * through the stored values. The later tests build a home scene at a chosen level, open the panel
 * or post the watched notification themselves, and compare the stored coins, items and views.
 * Readiness, video type and the current offer are static members that outlive a scene, so a test
 * sets the ones it depends on before acting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/layer_message.h"
#include "core/node_rewarded_video.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/widget.h"
#include "formats/name_table.h"
#include "harness.h"
#include "home/layer_daily_reward.h"
#include "home/layer_free_coins.h"
#include "home/node_free_coins_icon.h"
#include "home/scene_home.h"
#include "killed_child.h"

namespace {

using qb::FreeCoinsViews;
using qb::LayerFreeCoins;

TEST(FreeCoins, ViewsComeBackOneAnHourOnceUsedUp) {
    const int t = 1000000;
    struct Case {
        const char* what;
        FreeCoinsViews before;
        int now;
        FreeCoinsViews want;
    };
    // A start time of 0 means that no clock runs. At t + 9000 two full hours have passed, so two
    // views return and the start moves to t + 7200, which leaves the other 1800 seconds counting
    // towards the next view.
    const Case cases[] = {
        {"the last view used starts the clock", {0, 0}, t, {t, 0}},
        {"59 minutes: nothing back", {t, 0}, t + 3599, {t, 0}},
        {"an hour: one back, the clock moves on", {t, 0}, t + 3600, {t + 3600, 1}},
        {"two and a half hours: two back", {t, 0}, t + 9000, {t + 7200, 2}},
        {"four hours: all back, the clock stops", {t, 0}, t + 4 * 3600, {0, 4}},
        {"a day: still four", {t, 1}, t + 86400, {0, 4}},
        {"views left and no clock: nothing runs", {0, 2}, t, {0, 2}},
        {"the clock set back with none left restarts it", {t, 0}, t - 50, {t - 50, 0}},
        {"the clock set back with views left stops it", {t, 2}, t - 50, {0, 2}},
    };
    for (const Case& c : cases) {
        const FreeCoinsViews got = qb::refillFreeCoinsViews(c.before, c.now);
        EXPECT_EQ(got.startTime, c.want.startTime) << c.what;
        EXPECT_EQ(got.viewsLeft, c.want.viewsLeft) << c.what;
    }

    // The same rule through the store: a new player has four views, so taking one leaves three.
    // Taking three more empties the count and stores the current time, and a further one stops at
    // zero instead of going negative.
    qbtest::Harness harness;
    LayerFreeCoins::addViews(-1);
    EXPECT_EQ(LayerFreeCoins::viewsLeft(), 3);
    EXPECT_EQ(qb::getStoredInt(LayerFreeCoins::kKeyStart, 0), 0) << "3 of 4 left does not start the clock";
    LayerFreeCoins::addViews(-3);
    EXPECT_EQ(qb::getStoredInt(LayerFreeCoins::kKeyStart, 0), qb::getGameSeconds());
    LayerFreeCoins::addViews(-1);
    EXPECT_EQ(LayerFreeCoins::viewsLeft(), 0);
    harness.advanceClock(3600);
    LayerFreeCoins::refillViews();
    EXPECT_EQ(LayerFreeCoins::viewsLeft(), 1);
    qb::setStoredInt(LayerFreeCoins::kKeyViews, 9);
    EXPECT_EQ(LayerFreeCoins::viewsLeft(), 4) << "a stored count past four reads as four";
}

// The stored level and the flags must be in place before the scene is created, or a popup or hint
// could cover the icon and take the test's tap. The one-second step lets the entry finish, as the
// home ignores touches until then. A second call replaces the scene, so use the newly returned
// pointer.
qb::SceneHome* homeAtLevel(qbtest::Harness& harness, int level) {
    qb::setStoredInt("levelId", level);
    qb::LayerDailyReward::hasShow = true;
    qb::setStoredInt("level_quest", 1);  // the quest hint, which would come first, was given
    qb::setStoredInt("merge_guide", 3);  // and the merge icon's hint, which shows from level 23
    auto* home = qb::SceneHome::createScene();
    eng::Director::getInstance()->replaceScene(home);
    harness.step(1.0);
    return home;
}

// Returns null when the home has no free coins icon, so callers assert on the result. The icon
// only serves as that precondition: the panel is added directly, without a tap, under the name
// table entry that the icon's own tap is checked against.
LayerFreeCoins* openPanel(qbtest::Harness& harness) {
    auto* icon =
        dynamic_cast<qb::NodeFreeCoinsIcon*>(harness.scene()->getChildByName(qb::NodeFreeCoinsIcon::kName));
    if (!icon) return nullptr;
    eng::Node* home = harness.scene();
    auto* panel = LayerFreeCoins::create();
    home->addChild(panel, 10, qb::getNameTableEntry(LayerFreeCoins::kNameEntry));
    harness.step(0.6);
    return panel;
}

TEST(FreeCoins, TheIconShowsFromLevel31AndItsTapOpensThePanel) {
    qbtest::Harness harness;
    qb::SceneHome* home = homeAtLevel(harness, 30);
    EXPECT_EQ(home->visibleIcon(qb::HomeIcon::FreeCoins), nullptr);
    // Level 31 also starts the treasure express, whose first-time hint would take this tap.
    qb::setStoredInt("te_guide", 1);
    home = homeAtLevel(harness, 31);
    eng::Node* node = home->visibleIcon(qb::HomeIcon::FreeCoins);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getPosition(), eng::Vec2(320, 72.63f)) << "the bottom row's second icon, after the quest";
    harness.tap(qbtest::Harness::find(node, "NodeFreeCoinsIcon/Button_Main"));
    EXPECT_NE(harness.scene()->getChildByName(qb::getNameTableEntry(LayerFreeCoins::kNameEntry)), nullptr);
}

TEST(FreeCoins, WithoutAVideoTheWatchButtonIsGreyButSaysWhy) {
    qbtest::Harness harness;
    homeAtLevel(harness, 40);
    qb::NodeRewardedVideo::isReady = false;
    LayerFreeCoins* panel = openPanel(harness);
    ASSERT_NE(panel, nullptr);
    auto* watch = dynamic_cast<eng::ui::Widget*>(panel->getWatchButton());
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(watch->isEnabled()) << "it still takes the tap";
    EXPECT_NE(watch->getColor(), eng::Color3B(255, 255, 255)) << "greyed";
    // Drops what the bridge recorded while the home and panel opened, so the emptiness check below
    // speaks for this tap alone.
    harness.bridge().clear();
    harness.tap(watch);
    qb::LayerMessage* message = nullptr;
    for (eng::Node* child : harness.scene()->getChildren()) {
        if (auto* m = dynamic_cast<qb::LayerMessage*>(child)) message = m;
    }
    ASSERT_NE(message, nullptr);
    // With the message gone, nothing of it lies over the button when it is tapped again below.
    message->removeFromParent();
    EXPECT_TRUE(harness.bridge().messages().empty()) << "no video asked for";

    qb::NodeRewardedVideo::isReady = true;
    harness.step(1.0);
    harness.tap(watch);
    EXPECT_EQ(harness.bridge().messages(), std::vector<int>{8});
    EXPECT_EQ(qb::NodeRewardedVideo::type, qb::kVideoFreeCoins);
}

TEST(FreeCoins, AWatchedVideoPaysTheOfferShownOnceEvenAsANewOneIsDrawn) {
    qbtest::Harness harness;
    homeAtLevel(harness, 40);
    qb::NodeRewardedVideo::isReady = true;
    LayerFreeCoins* panel = openPanel(harness);
    ASSERT_NE(panel, nullptr);
    // This has to be a copy taken before the notification, because paying draws a new offer into
    // the static member.
    const LayerFreeCoins::Offer shown = LayerFreeCoins::offer;
    int want = qb::ItemCoins::count();
    int items[7];
    for (int i = 0; i < 7; ++i) items[i] = qb::Inventory::getCount(i);
    // An offer may name coins more than once, so the amounts are summed. Other items are compared
    // with the counts saved above.
    for (const auto& [item, count] : shown) {
        if (item == qb::kItemCoins) want += count;
    }
    // The notification carries no purpose of its own. The type set here tells the listener which
    // feature the video was watched for.
    qb::NodeRewardedVideo::type = qb::kVideoFreeCoins;
    eng::NotificationCenter::getInstance()->postNotification(qb::NodeRewardedVideo::kWatchedNotification);
    auto* reward = dynamic_cast<qb::LayerFreeCoinsReward*>(
        harness.scene()->getChildByName(qb::LayerFreeCoinsReward::kName));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getRewards(), shown);
    EXPECT_EQ(qb::ItemCoins::count(), want) << "stored when the video is reported";
    EXPECT_EQ(LayerFreeCoins::viewsLeft(), 3);
    harness.step(4.0);
    EXPECT_EQ(harness.scene()->getChildByName(qb::LayerFreeCoinsReward::kName), nullptr);
    EXPECT_EQ(qb::ItemCoins::count(), want) << "the flight pays nothing more";
    for (const auto& [item, count] : shown) {
        if (item != qb::kItemCoins) {
            EXPECT_EQ(qb::Inventory::getCount(item), items[item] + count);
        }
    }

    // Another purpose of video pays nothing here.
    qb::NodeRewardedVideo::type = qb::kVideoFiveMoves;
    eng::NotificationCenter::getInstance()->postNotification(qb::NodeRewardedVideo::kWatchedNotification);
    EXPECT_EQ(harness.scene()->getChildByName(qb::LayerFreeCoinsReward::kName), nullptr);
}

TEST(FreeCoins, AKillDuringTheRewardLosesNothingAndPaysNothingTwice) {
    // The lambda runs in a process that is killed 1.6 seconds into the reward, and the parent gets
    // back the folder with its stored data. The panel is never opened here, so the payment must
    // not depend on it.
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& harness) {
        homeAtLevel(harness, 40);
        // The starting balance goes into the same store, which is how the parent learns it after
        // the kill.
        qb::setStoredInt("probe_coins", qb::ItemCoins::count());
        // A fixed offer makes the sum known: 1100 + 1000 + 1150 = 3250.
        LayerFreeCoins::offer = {{{qb::kItemCoins, 1100}, {qb::kItemCoins, 1000}, {qb::kItemCoins, 1150}}};
        qb::NodeRewardedVideo::type = qb::kVideoFreeCoins;
        eng::NotificationCenter::getInstance()->postNotification(qb::NodeRewardedVideo::kWatchedNotification);
        harness.step(1.6);
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    // The open store must go before the folder changes, so that the next read opens the killed
    // run's data.
    eng::KeyValueStore::destroyInstance();
    eng::KeyValueStore::setDataFolder(dir);
    EXPECT_EQ(qb::ItemCoins::count(), qb::getStoredInt("probe_coins", -1) + 3250);
    EXPECT_EQ(LayerFreeCoins::viewsLeft(), 3) << "one view used";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
