#include "eng/runtime/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using eng::Scheduler;

void runFrames(Scheduler& s, int frames, double dt) {
    for (int i = 0; i < frames; ++i) s.update(dt);
}

// A 0.014 s step must run about 71 times a second whatever the frame rate, each call getting
// the interval rather than the frame time.
TEST(Scheduler, IntervalTimerFiresPerWholeIntervalAtAnyFrameRate) {
    struct Case {
        int fps;
        int expected;
    };
    for (Case c : {Case{60, 71}, Case{30, 71}, Case{120, 71}, Case{20, 71}}) {
        Scheduler s;
        int target = 0;
        int fires = 0;
        std::vector<float> args;
        s.schedule(
            [&](float dt) {
                ++fires;
                args.push_back(dt);
            },
            &target, 0.014f, false, "flight");
        runFrames(s, c.fps, 1.0 / c.fps);
        EXPECT_EQ(fires, c.expected) << c.fps << " fps";
        for (float a : args) ASSERT_FLOAT_EQ(a, 0.014f);
    }
}

TEST(Scheduler, TimerCompletesOnTheFrameThatReachesItsTime) {
    Scheduler s;
    int target = 0;
    // 0.3 s, 1.0 s and 1/3 s from 1/60 s frames: summed doubles land a hair off the exact value.
    struct Case {
        float delay;
        int frame;
    };
    for (Case c : {Case{0.3f, 18}, Case{1.0f, 60}, Case{1.0f / 3.0f, 20}, Case{0.01f, 1}}) {
        int firedOn = -1;
        int fires = 0;
        int frame = 0;
        s.schedule(
            [&](float) {
                firedOn = frame;
                ++fires;
            },
            &target, 0.0f, 0, c.delay, false, "once");
        for (frame = 1; frame <= 100; ++frame) s.update(1.0 / 60.0);
        EXPECT_EQ(firedOn, c.frame) << "delay " << c.delay;
        EXPECT_EQ(fires, 1);
        EXPECT_FALSE(s.isScheduled("once", &target));
    }
}

TEST(Scheduler, IntervalZeroRunsEveryFrameWithDtAndRepeatCounts) {
    Scheduler s;
    int target = 0;
    std::vector<float> everyFrame;
    s.schedule([&](float dt) { everyFrame.push_back(dt); }, &target, 0.0f, false, "tick");
    int repeated = 0;
    // First run after 0.5 s, then 2 more, one second apart.
    s.schedule([&](float) { ++repeated; }, &target, 1.0f, 2, 0.5f, false, "thrice");
    runFrames(s, 10, 1.0 / 60.0);
    ASSERT_EQ(everyFrame.size(), 10u);
    EXPECT_FLOAT_EQ(everyFrame[3], 1.0f / 60.0f);
    runFrames(s, 20, 1.0 / 60.0);  // 0.5 s
    EXPECT_EQ(repeated, 1);
    runFrames(s, 300, 1.0 / 60.0);
    EXPECT_EQ(repeated, 3);
    EXPECT_FALSE(s.isScheduled("thrice", &target));
    EXPECT_TRUE(s.isScheduled("tick", &target));
}

TEST(Scheduler, LongFrameIsCappedAndTheBacklogDropped) {
    Scheduler s;
    int target = 0;
    int fires = 0;
    s.schedule([&](float) { ++fires; }, &target, 0.01f, false, "watch");
    s.update(1.0);  // a one-second hitch
    EXPECT_EQ(fires, Scheduler::kMaxFiresPerFrame);
    fires = 0;
    s.update(1.0 / 60.0);
    EXPECT_LE(fires, 2);  // no catching up on the hitch
}

TEST(Scheduler, ReschedulingAKeyUpdatesItInsteadOfDoubling) {
    Scheduler s;
    int target = 0;
    int oldCalls = 0, newCalls = 0;
    s.schedule([&](float) { ++oldCalls; }, &target, 0.014f, false, "flight");
    runFrames(s, 30, 1.0 / 60.0);
    s.schedule([&](float) { ++newCalls; }, &target, 0.014f, false, "flight");
    s.schedule([&](float) { ++newCalls; }, &target, 0.014f, false, "flight");
    int before = oldCalls;
    runFrames(s, 30, 1.0 / 60.0);
    EXPECT_EQ(oldCalls, before);
    // Half a second more of one 0.014 s timer, not two or three of them.
    EXPECT_GE(newCalls, 35);
    EXPECT_LE(newCalls, 36);

    // A new interval takes over; the same key on another target is a separate timer.
    int other = 0;
    int otherCalls = 0;
    s.schedule([&](float) { ++otherCalls; }, &other, 0.5f, false, "flight");
    newCalls = 0;
    s.schedule([&](float) { ++newCalls; }, &target, 0.25f, false, "flight");
    runFrames(s, 60, 1.0 / 60.0);
    EXPECT_EQ(newCalls, 4);
    EXPECT_EQ(otherCalls, 2);
}

TEST(Scheduler, CallbacksMayChangeTheSchedulerWhileItRuns) {
    Scheduler s;
    int a = 0, b = 0;
    std::vector<std::string> log;
    int frame = 0;

    // Unschedules itself on its second run; the timer after it in the same frame still runs.
    s.schedule(
        [&](float) {
            log.push_back("self" + std::to_string(frame));
            if (frame == 2) s.unschedule("self", &a);
        },
        &a, 0.0f, false, "self");
    // Schedules another timer, which starts counting from the next frame.
    s.schedule(
        [&](float) {
            log.push_back("spawn" + std::to_string(frame));
            s.schedule([&](float) { log.push_back("child" + std::to_string(frame)); }, &b, 0.0f, 0, 0.0f,
                       false, "child");
            s.unschedule("spawn", &a);
        },
        &a, 0.0f, false, "spawn");
    // Removes a timer that has not run yet this frame: it must not run.
    s.schedule([&](float) { s.unschedule("victim", &b); }, &a, 0.0f, 0, 0.0f, false, "killer");
    s.schedule([&](float) { log.push_back("victim"); }, &b, 0.0f, false, "victim");

    for (frame = 1; frame <= 3; ++frame) s.update(1.0 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"self1", "spawn1", "self2", "child2"}));
    EXPECT_FALSE(s.isScheduled("self", &a));
    EXPECT_FALSE(s.isScheduled("child", &b));

    // Rescheduling its own key from inside the callback keeps the timer and replaces the function.
    int first = 0, second = 0;
    s.schedule(
        [&](float) {
            ++first;
            s.schedule([&](float) { ++second; }, &a, 0.0f, false, "morph");
        },
        &a, 0.0f, false, "morph");
    runFrames(s, 3, 1.0 / 60.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(Scheduler, PausedTargetsHoldTheirTimeAndUpdates) {
    Scheduler s;
    int a = 0, b = 0;
    int aFires = 0, bFires = 0, aUpdates = 0;
    s.schedule([&](float) { ++aFires; }, &a, 0.1f, false, "t");
    s.schedule([&](float) { ++bFires; }, &b, 0.1f, false, "t");
    s.scheduleUpdate(&a, 0, false, [&](float) { ++aUpdates; });
    runFrames(s, 3, 1.0 / 60.0);  // 0.05 s
    s.pauseTarget(&a);
    EXPECT_TRUE(s.isTargetPaused(&a));
    runFrames(s, 60, 1.0 / 60.0);
    EXPECT_EQ(aFires, 0);
    EXPECT_EQ(aUpdates, 3);
    EXPECT_EQ(bFires, 10);
    s.resumeTarget(&a);
    runFrames(s, 3, 1.0 / 60.0);  // 0.05 s more completes the first 0.1 s
    EXPECT_EQ(aFires, 1);
    EXPECT_EQ(aUpdates, 6);

    // A target scheduled as paused stays paused for everything added to it later.
    int c = 0;
    int cFires = 0;
    s.schedule([&](float) { ++cFires; }, &c, 0.0f, true, "x");
    s.schedule([&](float) { ++cFires; }, &c, 0.0f, false, "y");
    runFrames(s, 5, 1.0 / 60.0);
    EXPECT_EQ(cFires, 0);
    s.unscheduleAllForTarget(&c);
    EXPECT_FALSE(s.isTargetPaused(&c));
}

TEST(Scheduler, UpdatesRunByPriorityBeforeTimers) {
    Scheduler s;
    int a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> log;
    s.schedule([&](float) { log.push_back("timer"); }, &d, 0.0f, false, "t");
    s.scheduleUpdate(&a, 5, false, [&](float) { log.push_back("a5"); });
    s.scheduleUpdate(&b, -1, false, [&](float) { log.push_back("b-1"); });
    s.scheduleUpdate(&c, 5, false, [&](float) { log.push_back("c5"); });
    s.scheduleUpdate(&d, 0, false, [&](float) { log.push_back("d0"); });
    s.update(1.0 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"b-1", "d0", "a5", "c5", "timer"}));

    // One update per target: scheduling again moves it rather than adding one.
    log.clear();
    s.scheduleUpdate(&a, -5, false, [&](float) { log.push_back("a-5"); });
    s.unscheduleUpdate(&c);
    s.update(1.0 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"a-5", "b-1", "d0", "timer"}));
}

TEST(Scheduler, FunctionsPostedFromAnotherThreadRunAtTheNextUpdate) {
    Scheduler s;
    int ran = 0;
    std::thread([&] { s.performFunctionInMainThread([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    s.update(1.0 / 60.0);
    EXPECT_EQ(ran, 1);
    s.update(1.0 / 60.0);
    EXPECT_EQ(ran, 1);
}

}  // namespace
