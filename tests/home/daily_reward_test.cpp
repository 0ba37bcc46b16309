/*
 * Tests the seven-day reward popup: which day's reward is due, what it pays, and when the popup
 * opens by itself. The due index is worked out from the last claim's day number, the stored index
 * and today, so the rule is checked first as a plain function and then on a clock the test moves.
 * A claim is stored at the tap, before the show plays, which the tap and kill cases rely on.
 * Whether the popup was already shown is a static flag that outlives a test, so the cases that
 * depend on it set it first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/director.h"
#include "eng/ui/text.h"
#include "eng/ui/widget.h"
#include "harness.h"
#include "home/layer_daily_reward.h"
#include "home/scene_home.h"
#include "killed_child.h"

namespace {

using qb::LayerDailyReward;

// Gives consecutive numbers to consecutive dates, so "yesterday" is a difference of one even from
// 31 December to 1 January.
int day(int y, int m, int d) { return qb::calendarDayNumber(y, m, d); }

TEST(DailyReward, IndexOverLastClaimDayAndToday) {
    struct Case {
        const char* what;
        int last, index, today, want;
    };
    // The same day keeps the index, the next day adds one, and any other gap, forward or back,
    // restarts at 0. Index 6 is the last, so the day after it also gives 0, as does a stored index
    // outside 0 to 6.
    const Case cases[] = {
        {"no claim yet", -1, -1, day(2026, 6, 15), 0},
        {"the next day", day(2026, 6, 10), 0, day(2026, 6, 11), 1},
        {"the same day", day(2026, 6, 11), 1, day(2026, 6, 11), 1},
        {"a missed day", day(2026, 6, 12), 2, day(2026, 6, 14), 0},
        {"after the seventh", day(2026, 6, 12), 6, day(2026, 6, 13), 0},
        {"across a month end", day(2026, 2, 28), 3, day(2026, 3, 1), 4},
        {"across the year end", day(2026, 12, 31), 2, day(2027, 1, 1), 3},
        {"across a leap day", day(2028, 2, 28), 2, day(2028, 2, 29), 3},
        {"the same date a year later", day(2026, 6, 11), 2, day(2027, 6, 11), 0},
        {"the next date a year later", day(2026, 6, 11), 2, day(2027, 6, 12), 0},
        {"a clock set back", day(2026, 6, 11), 2, day(2026, 6, 10), 0},
        {"a stored index past the table", day(2026, 6, 11), 40, day(2026, 6, 12), 0},
        {"a negative stored index", day(2026, 6, 11), -5, day(2026, 6, 11), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayerDailyReward::rewardIndexFor(c.last, c.index, c.today), c.want) << c.what;
    }
    EXPECT_EQ(day(1970, 1, 1), 0);
    EXPECT_EQ(day(2026, 6, 15), 20619);
}

TEST(DailyReward, ConsecutiveDaysOnTheClockAndTheOpeningRule) {
    qbtest::Harness::Options options;
    options.clock = "2026-12-30 10:00:00";
    qbtest::Harness harness(options);
    LayerDailyReward::hasShow = false;
    qb::setStoredInt("levelId", 4);
    EXPECT_FALSE(LayerDailyReward::canAutoShow()) << "from level 5";
    qb::setStoredInt("levelId", 5);
    EXPECT_TRUE(LayerDailyReward::canAutoShow());
    // Claims on 30 December, 31 December and 1 January. The index is asked for before each claim,
    // and the clock moves on afterwards, leaving it at 2 January.
    for (int want : {0, 1, 2}) {
        EXPECT_EQ(LayerDailyReward::getRewardIndex(), want);
        LayerDailyReward::saveClaim();
        EXPECT_TRUE(LayerDailyReward::isClaimedToday());
        EXPECT_FALSE(LayerDailyReward::canAutoShow());
        harness.advanceClock(86400);  // 31 Dec, then 1 Jan: the year end keeps the run
    }
    // Now it is 3 January and the last claim was on the 1st, a gap of two days. No claim follows,
    // yet the stored index is 0 as well, so asking for the index also writes it.
    harness.advanceClock(86400);
    EXPECT_EQ(LayerDailyReward::getRewardIndex(), 0) << "a missed day starts again";
    EXPECT_EQ(qb::getStoredInt(LayerDailyReward::kKeyIndex, -1), 0);
}

TEST(DailyReward, RewardsAndWhereTheyLand) {
    qbtest::Harness harness;
    for (int i = 0; i < 7; ++i) {
        const auto rewards = LayerDailyReward::rewardsOf(i);
        ASSERT_FALSE(rewards.empty());
        // Coins always come first and grow by 500 a day, from 2,000 at index 0 to 5,000 at index
        // 6. One extra item joins from index 3, and a second at index 6.
        EXPECT_EQ(rewards[0], std::make_pair(int{qb::kItemCoins}, 2000 + 500 * i));
        EXPECT_EQ(rewards.size(), size_t(i == 6 ? 3 : (i >= 3 ? 2 : 1))) << i;
        for (size_t b = 1; b < rewards.size(); ++b) {
            EXPECT_TRUE(rewards[b].first == 3 || rewards[b].first == 4);
            EXPECT_EQ(rewards[b].second, 1);
        }
    }
    using V = std::vector<eng::Vec2>;
    // Places are centred on x = 360: two rewards stand 200 apart, three stand 150 apart.
    EXPECT_EQ(LayerDailyReward::rewardPlaces(1, false), (V{{360, 640}}));
    EXPECT_EQ(LayerDailyReward::rewardPlaces(2, false), (V{{260, 640}, {460, 640}}));
    EXPECT_EQ(LayerDailyReward::rewardPlaces(3, true), (V{{210, 720}, {360, 720}, {510, 720}}));
}

// Gets the popup through the home's entry chain rather than creating it. The level, past the
// minimum of 5, and the cleared flag must be set before the home is entered. Returns null if the
// chain did not open it.
LayerDailyReward* openDaily(qbtest::Harness& harness) {
    qb::setStoredInt("levelId", 12);
    LayerDailyReward::hasShow = false;
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.step(1.0);
    return dynamic_cast<LayerDailyReward*>(harness.scene()->getChildByName(LayerDailyReward::kName));
}

eng::Node* claimButton(LayerDailyReward* popup) {
    return qbtest::Harness::find(popup, "Layer/Node_DailyRoot/Panel_Frame/Panel_Content/Button_DailyClaim");
}
eng::Node* closeButton(LayerDailyReward* popup) {
    return qbtest::Harness::find(popup, "Layer/Node_DailyRoot/Panel_Frame/Panel_Content/Button_Close");
}

TEST(DailyReward, AClaimPaysOnceAtTheTapAndLocksBothButtons) {
    qbtest::Harness harness;
    const int coins = qb::ItemCoins::count();
    LayerDailyReward* popup = openDaily(harness);
    ASSERT_NE(popup, nullptr) << "the entry chain opens it at launch";
    harness.tap(claimButton(popup));
    EXPECT_TRUE(popup->isClaiming());
    EXPECT_EQ(qb::ItemCoins::count(), coins + 2000) << "stored at the tap";
    EXPECT_TRUE(LayerDailyReward::isClaimedToday());
    harness.step(0.1);
    // Both taps fall while the claim's show runs. Neither may pay again or close the popup early,
    // and the balance after the show proves the first.
    harness.tap(claimButton(popup));
    harness.tap(closeButton(popup));
    EXPECT_FALSE(dynamic_cast<eng::ui::Widget*>(closeButton(popup))->isEnabled());
    harness.step(9.0);
    EXPECT_EQ(harness.scene()->getChildByName(LayerDailyReward::kName), nullptr) << "closed after the show";
    EXPECT_EQ(qb::ItemCoins::count(), coins + 2000) << "paid once";
}

TEST(DailyReward, TheDayLabelsPutTheNumberWhereTheLanguageDoes) {
    qbtest::Harness harness;
    ASSERT_TRUE(qb::loadLanguageTable());
    for (const auto& [language, day3] :
         {std::pair<int, std::string>{0, "Day 3"}, {7, "3日目"}, {29, "3일차"}}) {
        qb::setLanguageIndex(language);
        // A new popup is made after each language change, so its labels are built in that
        // language. It is removed again before the next round.
        LayerDailyReward* popup = LayerDailyReward::create();
        harness.scene()->addChild(popup);
        auto* text = dynamic_cast<eng::ui::Text*>(qbtest::Harness::find(
            popup, "Layer/Node_DailyRoot/Panel_Frame/Panel_Content/Node_DailyDays/Node_DailyDay3/Text"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), day3) << language;
        popup->removeFromParent();
    }
}

TEST(DailyReward, ClosingWithoutAClaimLetsTheChainGoOn) {
    qbtest::Harness harness;
    LayerDailyReward* popup = openDaily(harness);
    ASSERT_NE(popup, nullptr);
    auto* home = dynamic_cast<qb::SceneHome*>(harness.scene());
    ASSERT_TRUE(home->isChainRunning());
    harness.tap(closeButton(popup));
    harness.step(1.0);
    EXPECT_EQ(harness.scene()->getChildByName(LayerDailyReward::kName), nullptr);
    EXPECT_FALSE(LayerDailyReward::isClaimedToday());
    EXPECT_FALSE(LayerDailyReward::canAutoShow()) << "not again in this run";
    // The daily popup was the one counted; the step that ran after it closed opened nothing, so
    // the count stays at 1 and the chain ends.
    EXPECT_EQ(qb::SceneHome::showLayerTimes, 1) << "the chain ran its next step, which found nothing";
    EXPECT_FALSE(home->isChainRunning());
}

TEST(DailyReward, AKillDuringTheRainLosesNothingAndPaysNothingTwice) {
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& harness) {
        LayerDailyReward* popup = openDaily(harness);
        qb::setStoredInt("probe_coins", qb::ItemCoins::count());
        harness.tap(claimButton(popup));
        // Ends the child 1.5 s after the tap, well inside the show, which the claim test allows 9
        // s to finish.
        harness.step(1.5);
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    eng::KeyValueStore::destroyInstance();
    eng::KeyValueStore::setDataFolder(dir);
    // A first claim pays 2,000, so the balance must be exactly that much above the probe: less
    // means a lost claim, more a second payment.
    EXPECT_EQ(qb::ItemCoins::count(), qb::getStoredInt("probe_coins", -1) + 2000);
    EXPECT_TRUE(LayerDailyReward::isClaimedToday());
    // The flag is cleared so that the refusal below can only come from the claim day in the store.
    LayerDailyReward::hasShow = false;
    EXPECT_FALSE(LayerDailyReward::canAutoShow()) << "the next start does not offer it again";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
