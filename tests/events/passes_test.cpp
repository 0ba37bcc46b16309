/*
 * Checks that pass rewards reach the inventory at the moment of the claim and that the popup's
 * flight is display alone. The tests set a state through static setters or raw store keys, call
 * the model or drive a layer with taps and simulated time, then compare inventory counts. Models,
 * layers and icons share the key-value store, and icons refresh on posted notifications. The last
 * two tests kill a child process in mid-flight and read its store back, to prove that payment and
 * claimed state were already saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/current_level.h"
#include "core/inventory.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/director.h"
#include "eng/scene/scene.h"
#include "eng/ui/button.h"
#include "eng/ui/scroll_view.h"
#include "events/passes/farm_pass_icon.h"
#include "events/passes/layer_claim_farm_pass.h"
#include "events/passes/layer_farm_pass.h"
#include "events/passes/layer_monthly_pass.h"
#include "events/passes/layer_multi_items.h"
#include "events/passes/monthly_pass_icon.h"
#include "formats/name_table.h"
#include "harness.h"
#include "home/scene_home.h"
#include "killed_child.h"
#include "post_counter.h"

namespace {

using qb::LayerFarmPass;
using qb::LayerMonthlyPass;
using qb::LayerMultiItems;

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

int count(int item) { return qb::Inventory::getCount(item); }

// --- the several-rewards popup -------------------------------------------------------------------

TEST(MultiItems, LayoutKeepsOneRowUpToSixAndCentresTheRest) {
    struct Case {
        int k, n;
        float x, y;
    };
    // Columns are 120 apart and a row is centred on x = 0. Up to six icons share the row at y =
    // -65; with more, the first six stand at y = -30 and the rest at y = -100. With n = 9 the
    // second row holds three, so k = 6 sits at -120 and k = 8 at 120.
    for (const Case c :
         {Case{0, 1, 0, -65}, Case{0, 2, -60, -65}, Case{1, 2, 60, -65}, Case{0, 4, -180, -65},
          Case{3, 4, 180, -65}, Case{5, 6, 300, -65}, Case{0, 7, -300, -30}, Case{5, 7, 300, -30},
          Case{6, 7, 0, -100}, Case{6, 9, -120, -100}, Case{8, 9, 120, -100}, Case{11, 12, 300, -100}}) {
        const eng::Vec2 p = LayerMultiItems::getItemPosition(c.k, c.n);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.k << " of " << c.n;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.k << " of " << c.n;
    }
}

// addItem credits the inventory itself and show plays the flight. The two coin amounts add up to
// 500 + 250 = 750 under one icon, while the item -1 and the amount 0 are ignored, so five calls
// leave two icons.
TEST(MultiItems, CreditsWhenAddedAndTheFlightOnlyShowsItThenCloses) {
    qbtest::Harness harness;
    const int coins = count(qb::kItemCoins), booster = count(qb::kItemBooster1);
    LayerMultiItems* popup = LayerMultiItems::create();
    harness.scene()->addChild(popup, 3);
    popup->addItem(qb::kItemCoins, 500);
    popup->addItem(qb::kItemBooster1, 1);
    popup->addItem(qb::kItemCoins, 250);
    popup->addItem(-1, 5);
    popup->addItem(qb::kItemBooster1, 0);
    EXPECT_EQ(count(qb::kItemCoins) - coins, 750) << "credited at the claim";
    EXPECT_EQ(count(qb::kItemBooster1) - booster, 1);
    EXPECT_EQ(popup->getAmount(qb::kItemCoins), 750) << "one icon with the sum";
    EXPECT_EQ(popup->shownCount(), 2);
    // The popup leaves the scene when its flight ends; this reference keeps it alive for the
    // checks that follow.
    eng::RefPtr<LayerMultiItems> held(popup);
    popup->show();
    harness.step(0.5);
    EXPECT_NE(popup->getParent(), nullptr);
    harness.step(3.0);
    EXPECT_TRUE(popup->isFinished());
    EXPECT_EQ(popup->getParent(), nullptr) << "removed after the last landing";
    EXPECT_EQ(count(qb::kItemCoins) - coins, 750) << "the landing credits nothing more";
    EXPECT_EQ(count(qb::kItemBooster1) - booster, 1);
}

TEST(MultiItems, NothingToShowRemovesThePopupAtOnce) {
    qbtest::Harness harness;
    LayerMultiItems* popup = LayerMultiItems::create();
    eng::RefPtr<LayerMultiItems> held(popup);
    harness.scene()->addChild(popup);
    popup->show();
    EXPECT_EQ(popup->getParent(), nullptr);
}

// --- the farm pass model --------------------------------------------------------------------------

void setFarm(int level, int season, int collect = 0, int second = -1) {
    qb::setCurrentLevel(level);
    LayerFarmPass::setSeason(season);
    LayerFarmPass::setCollectIndex(collect);
    LayerFarmPass::setSecondCollectIndex(second);
}

// Progress counts won levels, the current level minus one, less 200 per finished season, with ten
// to a step. Level 36 in season 0 means 35 wins: 3 steps and 5 toward the next. Level 215 in
// season 1 gives 214 - 200 = 14: 1 step and 4.
TEST(FarmPassModel, StepsProgressAndSeasonEndFollowTheLevel) {
    qbtest::Harness harness;
    struct Case {
        int level, season, reached, progress;
        bool over, unlocked;
    };
    // A step just completed shows a full 10, not 0: level 11 expects 1 step with progress 10,
    // level 12 progress 1. Steps stay within 0 to 20, so level 260 stops at 20 and level 150 in
    // season 1 gives 0 rather than a negative number. The pass unlocks at level 36, and season 0
    // is over at level 201, after the 200th win.
    for (const Case c :
         {Case{1, 0, 0, 0, false, false}, Case{11, 0, 1, 10, false, false}, Case{12, 0, 1, 1, false, false},
          Case{35, 0, 3, 4, false, false}, Case{36, 0, 3, 5, false, true}, Case{200, 0, 19, 9, false, true},
          Case{201, 0, 20, 10, true, true}, Case{260, 0, 20, 10, true, true}, Case{201, 1, 0, 0, false, true},
          Case{215, 1, 1, 4, false, true}, Case{150, 1, 0, 9, false, true}}) {
        setFarm(c.level, c.season);
        const std::string at = std::to_string(c.level) + " in season " + std::to_string(c.season);
        EXPECT_EQ(LayerFarmPass::farmPassStepsReached(), c.reached) << at;
        EXPECT_EQ(LayerFarmPass::stepProgress(), c.progress) << at;
        EXPECT_EQ(LayerFarmPass::isSeasonOver(), c.over) << at;
        EXPECT_EQ(LayerFarmPass::isUnlocked(), c.unlocked) << at;
    }
    setFarm(36, 0);
    EXPECT_EQ(LayerFarmPass::nextStepLevel(), 40) << "its win completes step 4";
}

// A label is (step + 1) * 10 plus 200 per season, whatever the current level: step 0 reads 10 in
// season 0 and 210 in season 1.
TEST(FarmPassModel, RowLabelsFollowTheSeasonNotTheLevel) {
    qbtest::Harness harness;
    setFarm(260, 0);
    EXPECT_EQ(LayerFarmPass::stepLevel(0), 10);
    EXPECT_EQ(LayerFarmPass::stepLevel(19), 200) << "a finished season still shows its own levels";
    setFarm(260, 1);
    EXPECT_EQ(LayerFarmPass::stepLevel(0), 210);
    EXPECT_EQ(LayerFarmPass::stepLevel(19), 400);
}

TEST(FarmPassModel, CollectAllGrantsBothTracksOnceAndSkipsTheEmptySteps) {
    qbtest::Harness harness;
    // 44 wins reach steps 0 to 3. The second track pays on all four and the first on two, which
    // makes 6 rewards.
    setFarm(45, 0);  // r = 4
    EXPECT_EQ(LayerFarmPass::countCollectableRewards(), 6);
    EXPECT_TRUE(LayerFarmPass::hasUncollectedReward());
    int before[7];
    for (int item = 0; item < 7; ++item) before[item] = count(item);
    LayerMultiItems* popup = LayerMultiItems::create();
    EXPECT_EQ(LayerFarmPass::collectAll(popup), 6);
    // First track 3, 4; second 3, 5, 4, 4.
    EXPECT_EQ(count(3) - before[3], 2);
    EXPECT_EQ(count(4) - before[4], 3);
    EXPECT_EQ(count(5) - before[5], 1);
    // Both indices move to the reached step, 4, although the first track paid just two rewards;
    // this is what makes the second collectAll return 0.
    EXPECT_EQ(LayerFarmPass::getCollectIndex(), 4);
    EXPECT_EQ(LayerFarmPass::getSecondCollectIndex(), 4);
    EXPECT_EQ(LayerFarmPass::countCollectableRewards(), 0);
    EXPECT_FALSE(LayerFarmPass::hasUncollectedReward());
    EXPECT_EQ(LayerFarmPass::collectAll(LayerMultiItems::create()), 0);

    // Only empty first-track steps left: the index still moves, nothing is granted for them.
    setFarm(25, 0, 1, 2);  // r = 2, step 1 has no first-track reward
    EXPECT_FALSE(LayerFarmPass::hasUncollectedReward());
    EXPECT_EQ(LayerFarmPass::collectAll(LayerMultiItems::create()), 0);
    EXPECT_EQ(LayerFarmPass::getCollectIndex(), 2);

    // Far past the season: never beyond step 19.
    setFarm(260, 0, 18, 19);
    // Level 260 has wins for 25 steps, capped at 20: the first track still offers steps 18 and 19
    // and the second step 19, together 3.
    EXPECT_EQ(LayerFarmPass::countCollectableRewards(), 3);
}

// A finished season is not enough to advance; the claimed flag has to be set first. The advance
// clears that flag again, so one answer cannot move the pass on by two seasons.
TEST(FarmPassModel, OnlyAnAnsweredSeasonEndStartsTheNextSeasonAtTheClose) {
    qbtest::Harness harness;
    setFarm(260, 0, 20, 20);
    EXPECT_FALSE(LayerFarmPass::advanceSeasonIfClaimed());
    EXPECT_EQ(LayerFarmPass::farmPassSeason(), 0);
    LayerFarmPass::setSeasonClaimed(true);
    EXPECT_TRUE(LayerFarmPass::advanceSeasonIfClaimed());
    EXPECT_EQ(LayerFarmPass::farmPassSeason(), 1);
    EXPECT_FALSE(LayerFarmPass::isSeasonClaimed());
    EXPECT_EQ(LayerFarmPass::getCollectIndex(), 0);
    EXPECT_EQ(store().getIntegerForKey("flower_vcollect_index", -1), 0);
    // 259 wins less the 200 of season 0 leave 59, so 5 steps of season 1 are reached already.
    EXPECT_EQ(LayerFarmPass::farmPassStepsReached(), 5);
    EXPECT_FALSE(LayerFarmPass::isSeasonOver());
}

// The y value falls by 115.5 per step from 2316: step 6 gives 2316 - 693 = 1623, and step 19 gives
// 121.5, expected as 122.
TEST(FarmPassModel, PointerStandsOnTheReachedStep) {
    EXPECT_EQ(LayerFarmPass::pointerY(0), 2316);
    EXPECT_EQ(LayerFarmPass::pointerY(6), 1623);
    EXPECT_EQ(LayerFarmPass::pointerY(19), 122);
}

// --- the farm pass screens -----------------------------------------------------------------------

LayerFarmPass* openFarmPass(qbtest::Harness& harness) {
    LayerFarmPass* pass = LayerFarmPass::create();
    harness.scene()->addChild(pass, 0, qb::getNameTableEntry(LayerFarmPass::kNameEntry));
    harness.step(0.5);
    return pass;
}

TEST(FarmPassLayer, CollectAllPaysThroughThePopupAndTheLayerShowsItCollected) {
    qbtest::Harness harness;
    setFarm(45, 0);
    // Counting starts before the pass opens, so the single post expected below covers opening,
    // collecting and closing together.
    qbtest::PostCounter icon(LayerFarmPass::kIconChanged);
    eng::RefPtr<LayerFarmPass> pass(openFarmPass(harness));
    ASSERT_NE(pass->getScrollView()->getChildByName("Node_PassStep1"), nullptr);
    ASSERT_TRUE(pass->getCollectButton()->isTouchEnabled());
    const int boosters = count(3);
    harness.tap(pass->getCollectButton());
    harness.frames(1);
    EXPECT_EQ(count(3) - boosters, 2) << "credited at the tap";
    EXPECT_FALSE(pass->getCollectButton()->isTouchEnabled()) << "nothing left to collect";
    harness.step(3.5);
    EXPECT_EQ(count(3) - boosters, 2);
    pass->onButton(0);
    EXPECT_EQ(icon.posts, 1);
    harness.step(0.5);
    EXPECT_EQ(pass->getParent(), nullptr);
}

// The answer marks the season as claimed and opens the pass, but the season number changes when
// the pass closes. Advancing earlier would reset the collect index while rewards from step 3 on
// are still waiting.
TEST(FarmPassLayer, TheSeasonEndPopupOpensThePassAndItsCloseStartsTheNextSeason) {
    qbtest::Harness harness;
    setFarm(260, 0, 3, 3);
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.frames(2);
    auto* popup = qb::LayerClaimFarmPass::create();
    harness.scene()->addChild(popup, 1, qb::LayerClaimFarmPass::kName);
    popup->onButton(1);
    harness.step(0.5);
    EXPECT_TRUE(LayerFarmPass::isSeasonClaimed());
    eng::RefPtr<LayerFarmPass> pass(dynamic_cast<LayerFarmPass*>(
        harness.scene()->getChildByName(qb::getNameTableEntry(LayerFarmPass::kNameEntry))));
    ASSERT_TRUE(pass) << "the answer opens the pass";
    EXPECT_EQ(LayerFarmPass::farmPassSeason(), 0) << "still collectable until the close";
    pass->onButton(0);
    EXPECT_EQ(LayerFarmPass::farmPassSeason(), 1);
    EXPECT_FALSE(LayerFarmPass::isSeasonOver());
}

TEST(FarmPassIcon, ShowsTheStepProgressAndTheRewardsToCollect) {
    qbtest::Harness harness;
    setFarm(45, 0);
    eng::Node* place = eng::Node::create();
    harness.scene()->addChild(place);
    qb::FarmPassIcon* icon = qb::FarmPassIcon::create();
    icon->attachTo(place, harness.scene());
    EXPECT_TRUE(place->isVisible());
    EXPECT_EQ(icon->progressText(), "4/10");
    setFarm(20, 0);
    eng::NotificationCenter::getInstance()->postNotification(LayerFarmPass::kIconChanged);
    EXPECT_FALSE(place->isVisible()) << "locked at level 35 and below";
}

// --- the monthly pass model ------------------------------------------------------------------------

TEST(MonthlyPassModel, FlagsReadOnlyOnesAndWriteThirtyValues) {
    const auto flags = LayerMonthlyPass::parseFlags("1*0*1");
    EXPECT_TRUE(flags[0]);
    EXPECT_FALSE(flags[1]);
    EXPECT_TRUE(flags[2]);
    for (int i = 3; i < 30; ++i) EXPECT_FALSE(flags[i]) << i;
    const auto odd = LayerMonthlyPass::parseFlags("2*x*1 * 01*");
    EXPECT_FALSE(odd[0]);
    EXPECT_FALSE(odd[1]);
    EXPECT_TRUE(odd[2]);
    EXPECT_TRUE(odd[3]);
    EXPECT_FALSE(odd[4]);
    const std::string written = LayerMonthlyPass::formatFlags(flags);
    EXPECT_EQ(written.size(), 59u);
    EXPECT_EQ(written.substr(0, 7), "1*0*1*0");
    EXPECT_EQ(LayerMonthlyPass::parseFlags(written), flags);
    EXPECT_EQ(LayerMonthlyPass::parseFlags(""), (std::array<bool, 30>{}));
}

TEST(MonthlyPassModel, CountsWinsFromLevel67AndTheStepsCapAtThirty) {
    qbtest::Harness harness;
    qb::setCurrentLevel(66);
    LayerMonthlyPass::addFinishedLevel();
    EXPECT_EQ(LayerMonthlyPass::getFinishedLevels(), 0);
    EXPECT_FALSE(LayerMonthlyPass::isUnlocked());
    qb::setCurrentLevel(67);
    LayerMonthlyPass::addFinishedLevel();
    EXPECT_EQ(LayerMonthlyPass::getFinishedLevels(), 1);
    EXPECT_TRUE(LayerMonthlyPass::isUnlocked());
    struct Case {
        int finished, reached, collectable;
        float offset;
    };
    // Ten wins make a step and a step holds two rewards: 50 wins give 5 steps and 10 rewards. The
    // step count itself is not capped, but rewards stop at 30 * 2 = 60. The offset rises by 129
    // per step from -3870, so step 5 gives -3225, and step 35 stays at 0 like step 30.
    for (const Case c : {Case{9, 0, 0, -3870}, Case{10, 1, 2, -3741}, Case{50, 5, 10, -3225},
                         Case{300, 30, 60, 0}, Case{350, 35, 60, 0}}) {
        qb::setStoredInt("monthly_finished_level", c.finished);
        EXPECT_EQ(LayerMonthlyPass::getStepsReached(), c.reached) << c.finished;
        EXPECT_EQ(LayerMonthlyPass::countCollectableRewards(), c.collectable) << c.finished;
        EXPECT_FLOAT_EQ(LayerMonthlyPass::scrollOffset(c.reached), c.offset) << "never past the end";
    }
}

// claim takes the column first and the step second. Ten wins reach step 0 alone: both of its
// columns can be claimed, and step 1 is refused.
TEST(MonthlyPassModel, ClaimsCreditAtOnceAndOnlyReachedUnclaimedSteps) {
    qbtest::Harness harness;
    qb::setCurrentLevel(100);
    qb::setStoredInt("monthly_finished_level", 10);
    const int coins = count(qb::kItemCoins), perk = count(qb::kItemWinCoinsPerk);
    EXPECT_TRUE(LayerMonthlyPass::claim(0, 0, LayerMultiItems::create()));
    EXPECT_EQ(count(qb::kItemCoins) - coins, 1000);
    EXPECT_FALSE(LayerMonthlyPass::claim(0, 0, LayerMultiItems::create())) << "claimed once";
    EXPECT_FALSE(LayerMonthlyPass::claim(1, 1, LayerMultiItems::create())) << "not reached";
    EXPECT_TRUE(LayerMonthlyPass::claim(1, 0, LayerMultiItems::create()));
    // The second column's reward adds 5 to items 33 to 36. Items 34 to 36 must have started at 0
    // to end at exactly 5.
    for (int item = 33; item <= 36; ++item) EXPECT_EQ(count(item), item == 33 ? perk + 5 : 5) << item;
    EXPECT_EQ(store().getStringForKey("monthly_collected", "").substr(0, 3), "1*0");
    EXPECT_EQ(LayerMonthlyPass::countCollectableRewards(), 0);
}

TEST(MonthlyPassModel, ANewMonthResetsThePassAndTakesThePerksBack) {
    struct Case {
        const char* clock;
        int stored;
        bool resets;
    };
    // A pass month is year * 12 + month: December 2026 is 24324 and January 2027 is 24325, and the
    // same month a year later differs too. A stored 0 means no month yet, so nothing is reset.
    // With a June clock a bare 6 is accepted and a bare 5 resets, so a value without a year is
    // compared by month alone.
    for (const Case c :
         {Case{"2026-06-15 12:00:00", 0, false}, Case{"2026-06-15 12:00:00", 2026 * 12 + 6, false},
          Case{"2026-07-01 00:00:01", 2026 * 12 + 6, true}, Case{"2027-06-15 12:00:00", 2026 * 12 + 6, true},
          Case{"2027-01-02 12:00:00", 2026 * 12 + 12, true}, Case{"2026-06-15 12:00:00", 6, false},
          Case{"2026-06-15 12:00:00", 5, true}}) {
        qbtest::Harness::Options options;
        options.clock = c.clock;
        qbtest::Harness harness(options);
        qb::setCurrentLevel(100);
        qb::setStoredInt("monthly_index", c.stored);
        qb::setStoredInt("monthly_finished_level", 42);
        store().setStringForKey("monthly_collected", "1*1");
        qb::Inventory::addItem(qb::kItemBundle, 5);
        EXPECT_EQ(LayerMonthlyPass::rollOver(), c.resets) << c.clock << " " << c.stored;
        EXPECT_EQ(LayerMonthlyPass::getFinishedLevels(), c.resets ? 0 : 42) << c.clock;
        EXPECT_EQ(count(qb::kItemRefillPerk), c.resets ? 0 : 5) << c.clock;
        EXPECT_EQ(store().getStringForKey("monthly_collected", "?"), c.resets ? "" : "1*1");
        // The current month is stored after the first call even when nothing was reset, which is
        // why the second call returns false.
        EXPECT_EQ(LayerMonthlyPass::getPassMonth(), LayerMonthlyPass::currentPassMonth())
            << "stored once read";
        EXPECT_FALSE(LayerMonthlyPass::rollOver()) << "once per month";
    }
}

// --- the monthly pass screens ------------------------------------------------------------------------

TEST(MonthlyPassLayer, AClaimButtonPaysAndDisappears) {
    qbtest::Harness harness;
    qb::setCurrentLevel(100);
    qb::setStoredInt("monthly_finished_level", 20);
    eng::RefPtr<LayerMonthlyPass> pass(LayerMonthlyPass::create());
    harness.scene()->addChild(pass.get(), 0, qb::getNameTableEntry(LayerMonthlyPass::kNameEntry));
    harness.step(0.5);
    EXPECT_TRUE(pass->getClaimButton(0, 1)->isVisible());
    EXPECT_FALSE(pass->getClaimButton(0, 2)->isVisible()) << "locked";
    qbtest::PostCounter icon(LayerMonthlyPass::kIconChanged);
    const int booster = count(5);  // step 1, first column
    harness.tap(pass->getClaimButton(0, 1));
    harness.frames(1);
    EXPECT_EQ(count(5) - booster, 1);
    EXPECT_FALSE(pass->getClaimButton(0, 1)->isVisible());
    EXPECT_EQ(icon.posts, 1);
    harness.step(3.5);
    EXPECT_EQ(count(5) - booster, 1);
}

TEST(MonthlyPassIcon, SwaysWhileThereIsSomethingToClaimWhateverTheRefreshes) {
    qbtest::Harness harness;
    qb::setCurrentLevel(100);
    // With the current month stored, a roll-over finds nothing to reset and the 13 wins stand: one
    // step with two rewards, and 3 of 10 toward the next.
    qb::setStoredInt("monthly_index", LayerMonthlyPass::currentPassMonth());
    qb::setStoredInt("monthly_finished_level", 13);
    eng::Node* place = eng::Node::create();
    harness.scene()->addChild(place);
    qb::MonthlyPassIcon* icon = qb::MonthlyPassIcon::create();
    icon->attachTo(place, harness.scene());
    EXPECT_EQ(icon->progressText(), "3/10");
    EXPECT_TRUE(icon->isLooping());
    for (int i = 0; i < 3; ++i) {
        eng::NotificationCenter::getInstance()->postNotification(LayerMonthlyPass::kIconChanged);
        EXPECT_TRUE(icon->isLooping()) << "refresh " << i;
    }
    LayerMonthlyPass::claim(0, 0, LayerMultiItems::create());
    eng::NotificationCenter::getInstance()->postNotification(LayerMonthlyPass::kIconChanged);
    EXPECT_TRUE(icon->isLooping()) << "one left";
    LayerMonthlyPass::claim(1, 0, LayerMultiItems::create());
    eng::NotificationCenter::getInstance()->postNotification(LayerMonthlyPass::kIconChanged);
    EXPECT_FALSE(icon->isLooping()) << "stops at 0";
}

// --- killed mid-flight -----------------------------------------------------------------------------

TEST(PassClaims, AClaimKilledDuringTheFlyOffKeepsItsRewardAndItsFlag) {
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& harness) {
        qb::setCurrentLevel(100);
        qb::setStoredInt("monthly_index", LayerMonthlyPass::currentPassMonth());
        qb::setStoredInt("monthly_finished_level", 10);
        // The starting count goes into the store because the child's memory is lost with it; the
        // parent reads it back below.
        qb::setStoredInt("test_coins", count(qb::kItemCoins));
        LayerMonthlyPass* pass = LayerMonthlyPass::create();
        harness.scene()->addChild(pass, 0, qb::getNameTableEntry(LayerMonthlyPass::kNameEntry));
        harness.step(0.5);
        pass->onButton(LayerMonthlyPass::kTagFirstColumn);
        harness.step(1.2);  // the icon is in the air
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    // The new harness has a store of its own; reopening switches to what the child had written
    // when it was killed.
    qbtest::reopenStore(dir);
    EXPECT_EQ(count(qb::kItemCoins) - qb::getStoredInt("test_coins", 0), 1000);
    // The flags are held in a static array, so they are reloaded from the reopened store before
    // being read.
    LayerMonthlyPass::loadCollected();
    EXPECT_TRUE(LayerMonthlyPass::collected[0]);
    EXPECT_FALSE(LayerMonthlyPass::claim(0, 0, LayerMultiItems::create())) << "not paid twice";
    std::filesystem::remove_all(dir);
}

// Starts like the collect-all model test: 44 wins, two of item 3, both indices ending at 4.
// Rewards saved without the indices could be collected again after a restart, and indices saved
// without the rewards would lose them.
TEST(PassClaims, ACollectAllKilledDuringTheFlyOffKeepsItsRewardsAndIndices) {
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& harness) {
        setFarm(45, 0);
        qb::setStoredInt("test_boosters", count(3));
        LayerFarmPass* pass = openFarmPass(harness);
        pass->onButton(1);
        harness.step(1.2);
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    qbtest::reopenStore(dir);
    EXPECT_EQ(count(3) - qb::getStoredInt("test_boosters", 0), 2);
    EXPECT_EQ(LayerFarmPass::getCollectIndex(), 4);
    EXPECT_EQ(LayerFarmPass::getSecondCollectIndex(), 4);
    std::filesystem::remove_all(dir);
}

}  // namespace
