/*
 * Launches the application object against a test harness and reads back what the launch left
 * behind: stored records, events sent to the host, design resolution, coin balance and first
 * scene. The fixture's tests go through launch(), which hands over the host values first and steps
 * one frame afterwards so that the scene is running. The start event tests build a harness for
 * each case instead, because the stored records decide what is logged and must not carry over from
 * one case to the next.
 */
#include "core/game_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/level_config.h"
#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/item_coins.h"
#include "core/java_bridge.h"
#include "core/localisation.h"
#include "core/user_store.h"
#include "eng/runtime/director.h"
#include "harness.h"
#include "home/scene_home.h"
#include "level/scene_game.h"

namespace {

using Events = std::vector<std::string>;

class GameAppTest : public ::testing::Test {
  protected:
    // The tall-screen flag is global and outlives the harness, so a launch with screen kind 1
    // would otherwise change the tests that run after it.
    ~GameAppTest() override { qb::setTallScreen(false); }

    // Launches with the host's screen kind and device language (-1: the host has none) and lets the
    // first scene take over.
    void launch(int screenKind, int deviceLanguage) {
        // With -1 the value is not set at all, which is how a host without an answer looks to the
        // app.
        if (screenKind != -1) harness_.bridge().setValue(qb::kValueScreenKind, screenKind);
        if (deviceLanguage != -1) harness_.bridge().setValue(qb::kValueDeviceLanguage, deviceLanguage);
        qb::GameApp app;
        // A failed ASSERT leaves launch() alone, not the test that called it, so the test's own
        // checks still run.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        harness_.frames(1);
    }

    Events eventNames() {
        Events names;
        for (const auto& e : harness_.bridge().events()) names.push_back(e.name);
        return names;
    }

    std::string params(const std::string& name) {
        for (const auto& e : harness_.bridge().events()) {
            if (e.name == name) return e.params;
        }
        return "<none>";
    }

    qbtest::Harness harness_;
};

TEST_F(GameAppTest, FirstLaunchKeepsTheRecordsAndLogsInstallAndStart) {
    launch(0, 5);
    EXPECT_EQ(qb::getLanguageIndex(), 5);
    // The default differs from the expected value, so a record that was never written fails the
    // check.
    EXPECT_EQ(qb::getStoredInt("versions", 1), 100);
    EXPECT_EQ(qb::getStoredInt("start_times", 0), 1);
    EXPECT_TRUE(qb::getStoredBool("hasRun", false));
    EXPECT_EQ(qb::getStoredInt("start_time", -1), qb::getGameSeconds());
    EXPECT_EQ(qb::getStoredInt("game_role", 0), 2);

    // The first scene is level 1, whose set-up counts the attempt.
    EXPECT_EQ(eventNames(), (Events{"a_game_install", "a_game_start", "a_enter_play_times0"}));
    EXPECT_EQ(params("a_game_install"), "lang@5#screen0");
    // The event carries the number of launches before this one: 000 here, although the stored
    // count is already 1.
    EXPECT_EQ(params("a_game_start"),
              "start_times@000#enter_days@000#enter_mons@00#max_level@0001#lang@5#ver@100");
}

TEST_F(GameAppTest, WithoutHostValuesTheStoredLanguageStaysAndTheScreenIsNormal) {
    qb::setLanguageIndex(2);
    launch(-1, -1);
    EXPECT_EQ(qb::getLanguageIndex(), 2);
    EXPECT_FALSE(qb::isTallScreen());
    EXPECT_EQ(eng::Director::getInstance()->getOpenGLView()->getDesignResolutionSize(), eng::Size(720, 1280));
    // Missing host values are logged as -1, while the language in use stays the stored one.
    EXPECT_EQ(params("a_game_install"), "lang@-1#screen-1");
    EXPECT_EQ(params("a_game_start"),
              "start_times@000#enter_days@000#enter_mons@00#max_level@0001#lang@-1#ver@100");
}

TEST_F(GameAppTest, TallScreenAndAnOutOfRangeDeviceLanguage) {
    qb::setLanguageIndex(3);
    launch(1, 30);
    EXPECT_TRUE(qb::isTallScreen());
    EXPECT_EQ(eng::Director::getInstance()->getOpenGLView()->getDesignResolutionSize(), eng::Size(720, 1440));
    EXPECT_EQ(qb::getLanguageIndex(), 3) << "30 is no language of the table";
}

TEST(GameAppStartEvents, LoggedInTheFirstYearWithTheDay2AndDay7Windows) {
    struct Case {
        int elapsed;
        Events events;
        const char* days;
        const char* months;
    };
    // Days are elapsed / 86400 and months elapsed / 2592000, both cut toward zero: 3 * 2592000 + 5
    // gives day 90, month 3. Day 1 adds the day2 event and day 6 the day7 event. Cutting toward
    // zero also makes -86399 day 0, which is still logged, while -86400 is day -1 and is not. The
    // upper end is 366 days: 31622399 is in, 31622400 is out.
    const Case cases[] = {
        {0, {"a_game_start"}, "000", "00"},
        {86399, {"a_game_start"}, "000", "00"},
        {86400, {"a_game_start", "a_game_day2"}, "001", "00"},
        {172799, {"a_game_start", "a_game_day2"}, "001", "00"},
        {172800, {"a_game_start"}, "002", "00"},
        {518400, {"a_game_start", "a_game_day7"}, "006", "00"},
        {604799, {"a_game_start", "a_game_day7"}, "006", "00"},
        {604800, {"a_game_start"}, "007", "00"},
        {3 * 2592000 + 5, {"a_game_start"}, "090", "03"},
        {-86399, {"a_game_start"}, "000", "00"},
        {-86400, {}, "", ""},
        {31622399, {"a_game_start"}, "365", "12"},
        {31622400, {}, "", ""},
    };
    for (const Case& c : cases) {
        qbtest::Harness harness;
        // Marks the app as already run, or the launch would count as a first one and log the
        // install too.
        qb::setStoredBool("hasRun", true);
        qb::setStoredInt("versions", 100);
        qb::setStoredInt("start_times", 3);
        qb::setStoredInt("start_time", qb::getGameSeconds() - c.elapsed);
        qb::LevelConfig::setCurrentLevel(57);
        // This value comes back as lang@1 in the expected parameters.
        harness.bridge().setValue(3, 1);
        qb::GameApp app;
        app.applicationDidFinishLaunching();

        Events names;
        for (const auto& e : harness.bridge().events()) names.push_back(e.name);
        EXPECT_EQ(names, c.events) << "elapsed " << c.elapsed;
        EXPECT_EQ(qb::getStoredInt("start_times", 0), 4);
        // Outside the window there are no parameters to compare, but the launch has still been
        // counted, from 3 to 4.
        if (c.events.empty()) continue;
        const std::string expected = std::string("start_times@003#enter_days@") + c.days + "#enter_mons@" +
                                     c.months + "#max_level@0057#lang@1#ver@100";
        for (const auto& e : harness.bridge().events())
            EXPECT_EQ(e.params, expected) << e.name << " " << c.elapsed;
    }
}

// A clock moved by more than the int range between two launches logs no start and keeps counting.
TEST(GameAppStartEvents, AClockMovedAcrossTheCenturyIsOutsideTheStartWindow) {
    // Game seconds count from 2000 in years of 366 days. 67 years either way make about 2.12
    // billion, which fits an int, but the 134 years between the two dates make about 4.24 billion,
    // which does not.
    const char* const years[][2] = {{"1933-06-15 12:00:00", "2067-06-15 12:00:00"},
                                    {"2067-06-15 12:00:00", "1933-06-15 12:00:00"}};
    for (const auto& pair : years) {
        SCOPED_TRACE(std::string(pair[0]) + " then " + pair[1]);
        qbtest::Harness harness;
        for (const char* local : pair) {
            eng::clock::LocalDate d;
            ASSERT_TRUE(eng::clock::parseLocal(local, d));
            eng::clock::setFixed(d);
            // Drops the events of the first launch but keeps the stored records, so the count at
            // the end covers the second launch alone.
            harness.bridge().clear();
            qb::GameApp app;
            ASSERT_TRUE(app.applicationDidFinishLaunching());
        }
        EXPECT_EQ(qb::getStoredInt("start_times", 0), 2);
        EXPECT_EQ(harness.bridge().countEvents("a_game_start"), 0);
    }
}

TEST_F(GameAppTest, CoinsOfAnEarlierInstallAreMultipliedOnce) {
    // Having run before without a stored version is what marks an earlier install here: the start
    // event then says ver@1, and 30 coins become 30 * 100 = 3000.
    qb::setStoredBool("hasRun", true);
    qb::setStoredInt("start_time", qb::getGameSeconds());
    qb::setStoredInt("goldCount", 30);
    launch(0, 0);
    EXPECT_EQ(qb::ItemCoins::count(), 3000);
    EXPECT_TRUE(qb::getStoredBool("100x_coins", false));
    EXPECT_EQ(params("a_game_start"),
              "start_times@000#enter_days@000#enter_mons@00#max_level@0001#lang@0#ver@1");

    launch(0, 0);
    EXPECT_EQ(qb::ItemCoins::count(), 3000) << "the next launch leaves the balance alone";
}

TEST_F(GameAppTest, AFirstLaunchNeverMigrates) {
    // Compared with the balance before the launch, so the test does not depend on how many coins a
    // new player gets.
    const int fresh = qb::ItemCoins::count();
    launch(0, 0);
    EXPECT_EQ(qb::ItemCoins::count(), fresh);
    EXPECT_FALSE(qb::getStoredBool("100x_coins", false));
}

TEST_F(GameAppTest, FirstSceneFollowsTheCurrentLevel) {
    launch(0, 0);
    EXPECT_NE(dynamic_cast<qb::SceneGame*>(harness_.scene()), nullptr) << "level 1 starts in the level";

    qb::LevelConfig::setCurrentLevel(57);
    // Set to another value beforehand, so that the launch has to write kEnterFromLaunch itself.
    qb::SceneHome::fromType = qb::kEnterFromLevelLeft;
    launch(0, 0);
    EXPECT_NE(dynamic_cast<qb::SceneHome*>(harness_.scene()), nullptr);
    EXPECT_EQ(qb::SceneHome::fromType, qb::kEnterFromLaunch);
}

TEST_F(GameAppTest, BackgroundFreezesTheFrameLoopAndPausesSound) {
    launch(0, 0);
    // The object that launched is already gone. This second one works because the handlers act on
    // the shared director and audio, not on state kept from the launch.
    qb::GameApp app;
    app.applicationDidEnterBackground();
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
    EXPECT_TRUE(harness_.audio().isPaused());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
    EXPECT_FALSE(harness_.audio().isPaused());
}

}  // namespace
