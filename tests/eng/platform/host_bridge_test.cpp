/*
 * Checks both directions of the platform bridge. Calls coming in through the native entry points
 * gather in one shared pending state, which a take hands over and empties; calls going out reach
 * whichever bridge is set. Both are global, so the fixture resets them around each test.
 */
#include "eng/platform/host_bridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

namespace pf = eng::platform;

namespace {

class HostBridgeTest : public ::testing::Test {
  protected:
    // Throws away what an earlier test left pending; counts could otherwise start too high.
    void SetUp() override { pf::takePendingPlatformState(); }
    void TearDown() override {
        // A test's bridge lives on its stack, so the global pointer must be cleared even when an
        // assertion ends the test early.
        pf::setBridge(nullptr);
        pf::takePendingPlatformState();
    }
};

TEST_F(HostBridgeTest, EntryPointsFromManyThreadsAreCountedExactly) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 5000;
    std::atomic<bool> done{false};
    std::atomic<int> started{0};
    // The totals are touched by the taker thread until its join and by the main thread afterwards,
    // so they need no lock.
    int videos = 0;
    std::map<int, int> purchases;
    // The main thread keeps taking while the entry points fire, as the game's poll would.
    auto absorb = [&](const pf::PendingPlatformState& s) {
        videos += s.videosWatched;
        for (const auto& [id, n] : s.purchases) purchases[id] += n;
    };

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &started] {
            started.fetch_add(1);
            for (int i = 0; i < kPerThread; ++i) {
                pf::nativeVideoWatched();
                // Ids cycle through 1 to 3: thread 2 starts at 1 + 2 % 3 = 3.
                pf::nativeItemBought(1 + (i + t) % 3);
                pf::nativeVideoStatus(i % 2);
                pf::nativeOfferwallStatus(i);
                pf::nativeShowOwnAd(i);
            }
        });
    }
    std::thread taker([&] {
        while (!done.load()) absorb(pf::takePendingPlatformState());
    });
    for (auto& th : threads) th.join();
    // Set once the producers have joined. The taker may stop before seeing their last calls, so
    // one more take follows its join.
    done.store(true);
    taker.join();
    absorb(pf::takePendingPlatformState());

    EXPECT_EQ(videos, kThreads * kPerThread);
    int total = 0;
    for (const auto& [id, n] : purchases) {
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 3);
        total += n;
    }
    EXPECT_EQ(total, kThreads * kPerThread);
    EXPECT_EQ(purchases.size(), 3u);

    const pf::PendingPlatformState empty = pf::takePendingPlatformState();
    EXPECT_EQ(empty.videosWatched, 0);
    // -1 means that no status has arrived since the last take.
    EXPECT_EQ(empty.videoReady, -1);
    EXPECT_TRUE(empty.purchases.empty());
}

TEST_F(HostBridgeTest, TakeReturnsWhatArrivedSinceTheLastTake) {
    pf::nativeItemBought(7);
    pf::nativeItemBought(7);
    pf::nativeItemBought(pf::kMaxStoreId);
    ::testing::internal::CaptureStderr();
    // Refused ids are reported on stderr and leave the purchase counts untouched.
    pf::nativeItemBought(-1);
    pf::nativeItemBought(pf::kMaxStoreId + 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("unknown store id"), std::string::npos);
    pf::nativeVideoStatus(0);
    // A status is replaced, not added up: the later 1 wins over the 0.
    pf::nativeVideoStatus(1);

    const pf::PendingPlatformState s = pf::takePendingPlatformState();
    EXPECT_EQ(s.purchases, (std::map<int, int>{{7, 2}, {pf::kMaxStoreId, 1}}));
    EXPECT_EQ(s.videoReady, 1);
    EXPECT_EQ(s.videosWatched, 0);

    const pf::PendingPlatformState next = pf::takePendingPlatformState();
    EXPECT_TRUE(next.purchases.empty());
    EXPECT_EQ(next.videoReady, -1);
    EXPECT_EQ(pf::lastVideoStatus(), 1);  // the latest status outlives the take
}

TEST_F(HostBridgeTest, CallsGoToTheBridgeInUseAndNowhereWithoutOne) {
    // With no bridge a value reads as -1 and calls are dropped, not queued; the 8 sent here never
    // shows up in rec.
    EXPECT_EQ(pf::getValue(1), -1);
    pf::logEvent("ignored", "x");
    pf::sendMessage(8);

    pf::RecordingBridge rec;
    rec.setValue(3, 12);
    pf::setBridge(&rec);
    EXPECT_EQ(pf::getValue(3), 12);
    EXPECT_EQ(pf::getValue(1), -1);
    pf::logEvent("level_start_0", "005@1");
    pf::logEvent("level_start_0", "006@1");
    pf::logEvent("other", "");
    pf::sendMessage(3);
    pf::sendMessage(8);
    EXPECT_EQ(rec.countEvents("level_start_0"), 2);
    ASSERT_EQ(rec.events().size(), 3u);
    EXPECT_EQ(rec.events()[1].params, "006@1");
    EXPECT_EQ(rec.messages(), (std::vector<int>{3, 8}));
    rec.clear();
    EXPECT_TRUE(rec.events().empty());
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(pf::getValue(3), 12);  // scripted answers stay

    pf::setBridge(nullptr);
    pf::sendMessage(30);
    EXPECT_TRUE(rec.messages().empty());
}

}  // namespace
