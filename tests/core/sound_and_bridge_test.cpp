/*
 * Checks the parts of the game that talk to the platform: sound and music, messages to the host,
 * the stored level, rewarded videos and purchases. The harness records what reaches the audio
 * backend and the bridge, and the tests compare those records with the stored values. Reports from
 * the host may arrive on other threads; they are only collected there and take effect later, when
 * the main thread runs a tick or a merge.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "core/current_level.h"
#include "core/java_bridge.h"
#include "core/node_rewarded_video.h"
#include "core/platform_inbox.h"
#include "core/sound.h"
#include "core/user_store.h"
#include "eng/io/file_utils.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/scene.h"
#include "harness.h"
#include "home/layer_coins_store.h"

namespace {

// A harness with a resource root holding the sound files the tests play (the audio backend records).
class SoundTest : public ::testing::Test {
  protected:
    SoundTest() {
        root_ = harness_.dataDir() + "/assets";
        std::filesystem::create_directories(root_ + "/family");
        for (const char* name : {"family/yk_cli_equivalent.ogg", "family/yk_soo_uri.mp3"}) {
            std::ofstream(root_ + "/" + name) << "sound";
        }
        // The file lookup has to find these files first, since the tests compare the full path
        // handed to the backend with this root.
        eng::FileUtils::getInstance()->setResourceRoot(root_);
        qb::resetHomeMusicId();
    }
    ~SoundTest() override { qb::resetHomeMusicId(); }

    std::vector<std::string> ops() {
        std::vector<std::string> out;
        for (const auto& call : harness_.audio().calls()) out.push_back(call.op);
        return out;
    }

    qbtest::Harness harness_;
    std::string root_;
};

TEST_F(SoundTest, EffectsPlayOnlyWhileSoundIsOn) {
    const int id = qb::playSoundEffect("yk_cli_equivalent");
    EXPECT_GT(id, 0);
    ASSERT_EQ(harness_.audio().calls().size(), 1u);
    const auto& call = harness_.audio().calls()[0];
    EXPECT_EQ(call.path, root_ + "/family/yk_cli_equivalent.ogg");
    EXPECT_FALSE(call.loop);
    EXPECT_FLOAT_EQ(call.volume, 1.0f);

    qb::setStoredInt("sound", 1);
    EXPECT_FALSE(qb::isSoundOn());
    // A muted effect returns -1 and never reaches the backend, so the number of recorded calls
    // stays at 1.
    EXPECT_EQ(qb::playSoundEffect("yk_cli_equivalent"), -1);
    EXPECT_EQ(harness_.audio().calls().size(), 1u);
}

TEST_F(SoundTest, HomeMusicStartsOnceAndRestartsWhenNotPlaying) {
    qb::playHomeMusic();
    const int first = qb::homeMusicId();
    ASSERT_GT(first, 0);
    EXPECT_TRUE(harness_.audio().calls()[0].loop);
    qb::playHomeMusic();
    EXPECT_EQ(qb::homeMusicId(), first) << "already playing";
    EXPECT_EQ(harness_.audio().playedPaths().size(), 1u);

    qb::switchMusicOff();
    EXPECT_FALSE(qb::isMusicOn());
    EXPECT_EQ(ops().back(), "stop");
    EXPECT_EQ(harness_.audio().calls().back().id, first);
    qb::playHomeMusic();
    EXPECT_EQ(harness_.audio().playedPaths().size(), 1u) << "music is off";

    // Writing the value only lifts the block and starts nothing. The next call finds that the old
    // id no longer plays and starts a second playback under a new id.
    qb::setStoredInt("music", 0);
    qb::playHomeMusic();
    EXPECT_NE(qb::homeMusicId(), first) << "the stopped id is started anew";
    EXPECT_EQ(harness_.audio().playedPaths().size(), 2u);
}

TEST_F(SoundTest, MusicOffBeforeItEverStartedStopsEverySound) {
    qb::playSoundEffect("yk_cli_equivalent");
    // The fixture has cleared the music id, so there is no single playback to stop and everything
    // is stopped instead. The switch is still stored as off.
    qb::switchMusicOff();
    EXPECT_EQ(ops(), (std::vector<std::string>{"play", "stopAll"}));
    EXPECT_EQ(qb::getStoredInt("music", 0), 1);
}

TEST(JavaBridge, InterstitialIsHeldBackInTheFirstLevels) {
    qbtest::Harness harness;
    qb::setCurrentLevel(9);
    qb::sendMessageToJava(qb::kMessageInterstitial);
    qb::sendMessageToJava(qb::kMessageRatePage);
    qb::setCurrentLevel(10);
    qb::sendMessageToJava(qb::kMessageInterstitial);
    // The interstitial asked for at level 9 is missing from the record, while the rate page passes
    // at the same level. Level 10 is the first that lets the interstitial through.
    EXPECT_EQ(harness.bridge().messages(), (std::vector<int>{30, 3}));

    harness.bridge().setValue(qb::kValueDeviceLanguage, 4);
    EXPECT_EQ(qb::getValueFromJava(qb::kValueDeviceLanguage), 4);
    EXPECT_EQ(qb::getValueFromJava(qb::kValueScreenKind), -1);

    qb::sendAnalyticsEvent("a_game_start", "x@1");
    ASSERT_EQ(harness.bridge().events().size(), 1u);
    EXPECT_EQ(harness.bridge().events()[0].params, "x@1");
}

TEST(CurrentLevel, StoredLevelIsReadClamped) {
    qbtest::Harness harness;
    EXPECT_EQ(qb::currentLevel(), 1) << "nothing stored";
    struct Case {
        int stored, level;
    };
    // Reading clamps to 1 through 2080, and writing does not: -3 is stored as -3 but read as 1,
    // and 5000 is read as 2080.
    for (const Case c :
         {Case{0, 1}, Case{-3, 1}, Case{1, 1}, Case{57, 57}, Case{2080, 2080}, Case{5000, 2080}}) {
        qb::setCurrentLevel(c.stored);
        EXPECT_EQ(qb::getStoredInt("levelId", 0), c.stored) << "written unchanged";
        EXPECT_EQ(qb::currentLevel(), c.level) << c.stored;
    }
}

class RewardedVideoTest : public ::testing::Test {
  protected:
    RewardedVideoTest() {
        qb::NodeRewardedVideo::resetState();
        // The callback holds a pointer to this fixture, so the destructor has to remove the
        // observer before the members go away.
        eng::NotificationCenter::getInstance()->addObserver(
            observer_.get(), qb::NodeRewardedVideo::kWatchedNotification, [this] { ++posts_; });
    }
    ~RewardedVideoTest() override {
        eng::NotificationCenter::getInstance()->removeAllObservers(observer_.get());
        qb::NodeRewardedVideo::resetState();
    }
    qbtest::Harness harness_;
    eng::RefPtr<eng::Node> observer_{eng::Node::create()};
    int posts_ = 0;
};

TEST_F(RewardedVideoTest, ReportsPostOneNotificationAtTheNextTick) {
    harness_.scene()->addChild(qb::NodeRewardedVideo::create());
    qb::NodeRewardedVideo::requestRewardedVideo(qb::kVideoFiveMoves);
    EXPECT_EQ(qb::NodeRewardedVideo::type, qb::kVideoFiveMoves);
    EXPECT_EQ(harness_.bridge().messages(), (std::vector<int>{qb::kMessageRewardedVideo}));

    harness_.step(0.5);
    // Two reports from the host's own thread within one tick: one notification.
    std::thread([] {
        eng::platform::nativeVideoWatched();
        eng::platform::nativeVideoWatched();
        eng::platform::nativeVideoStatus(1);
    }).join();
    // The host thread has been joined, so its reports are complete before this step. The watched
    // flag is a yes or no rather than a count, so two reports give one post, and it is cleared
    // once posted.
    harness_.step(0.5);
    EXPECT_EQ(posts_, 1);
    EXPECT_FALSE(qb::NodeRewardedVideo::isWatchFinish);
    EXPECT_TRUE(qb::NodeRewardedVideo::isReady);
    harness_.step(2.0);
    EXPECT_EQ(posts_, 1);

    eng::platform::nativeVideoStatus(0);
    harness_.step(1.0);
    EXPECT_FALSE(qb::NodeRewardedVideo::isReady);
    EXPECT_EQ(qb::NodeRewardedVideo::type, qb::kVideoFiveMoves) << "kept until the next request";
}

TEST_F(RewardedVideoTest, AReportWithNoWatcherWaitsForTheFirstOne) {
    eng::platform::nativeVideoWatched();
    // Time alone must not use up the report: with no node in the scene nothing is posted, and the
    // first node added later still finds it.
    harness_.step(3.0);
    EXPECT_EQ(posts_, 0);
    harness_.scene()->addChild(qb::NodeRewardedVideo::create());
    harness_.step(1.0);
    EXPECT_EQ(posts_, 1);
}

TEST(Purchases, ReportedFromOtherThreadsAreEachCountedOnce) {
    qbtest::Harness harness;
    constexpr int kThreads = 4, kEach = 250;
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([t] {
            // Threads 0 and 2 buy item 3, threads 1 and 3 buy item 17, so each item ends at 2 *
            // 250 = 500. The thread number is captured by value because the loop goes on changing
            // it.
            for (int i = 0; i < kEach; ++i) eng::platform::nativeItemBought(t % 2 == 0 ? 3 : 17);
        });
    }
    // The main thread merges while the host threads are still reporting.
    for (int i = 0; i < 20; ++i) qb::mergePlatformState();
    for (auto& host : hosts) host.join();
    qb::mergePlatformState();
    // Merging again must add nothing, since a purchase already merged may not be counted twice.
    qb::mergePlatformState();
    EXPECT_EQ(qb::getStoredInt("item_bought3", 0), 2 * kEach);
    EXPECT_EQ(qb::getStoredInt("item_bought17", 0), 2 * kEach);

    // A credit lowers the counter by one and never below zero.
    qb::LayerCoinsStore::setItemBought(17, false);
    EXPECT_EQ(qb::getStoredInt("item_bought17", 0), 2 * kEach - 1);
    qb::setStoredInt("item_bought9", 0);
    qb::LayerCoinsStore::setItemBought(9, false);
    // The fallback of -1 tells a stored 0 apart from a missing entry.
    EXPECT_EQ(qb::getStoredInt("item_bought9", -1), 0);
    EXPECT_FALSE(qb::LayerCoinsStore::isItemBought(9));
}

}  // namespace
