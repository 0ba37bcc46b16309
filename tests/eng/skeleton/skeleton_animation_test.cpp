/*
 * Checks when a SkeletonAnimation reports start, complete, end and event, how queued animations
 * follow each other on a track, and how SkeletonData reads good and bad files. Several timing
 * tests share a fixture that steps the world one frame at a time and logs listener calls with the
 * frame number. The expected numbers follow from 60 frames a second and the durations in the
 * skeleton file: at normal speed idle lasts 60 frames, walk 45 and hit 30. The parser tests need
 * no scene and hand JSON text straight to SkeletonData::parse.
 */
#include "eng/skeleton/skeleton_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "eng/io/file_utils.h"
#include "eng/scene/scene.h"
#include "harness.h"

using eng::SkeletonAnimation;
using eng::TrackEntry;

namespace {

// Runs frames one at a time and writes every listener call as "frame kind name".
class SkeletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils::getInstance()->setResourceRoot(QUIMBO_TEST_FIXTURES);
        skeleton = SkeletonAnimation::createWithFile("skeletons/hero.skel", "skeletons/hero.atlas", 1.0f);
        ASSERT_NE(skeleton, nullptr);
        h.scene()->addChild(skeleton);
        skeleton->setStartListener([this](TrackEntry* e) { note("start", e->getAnimationName()); });
        skeleton->setCompleteListener([this](TrackEntry* e) { note("complete", e->getAnimationName()); });
        skeleton->setEndListener([this](TrackEntry* e) { note("end", e->getAnimationName()); });
        skeleton->setEventListener(
            [this](TrackEntry*, const eng::SkeletonEvent& ev) { note("event", ev.name); });
    }

    void note(const char* kind, const std::string& name) {
        log.push_back(std::to_string(frame) + " " + kind + " " + name);
    }
    // frame goes up before the world steps, so calls made during the first step are logged as 1. A
    // call fired outside run(), such as from setAnimation(), carries the number of the last
    // finished frame.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            h.frames(1);
        }
    }
    // The first logged frame of "kind name", or -1.
    int frameOf(const std::string& kindAndName) const {
        for (const auto& line : log) {
            auto space = line.find(' ');
            // "15 event impact" splits at the first space into 15 and "event impact".
            if (line.substr(space + 1) == kindAndName) return std::stoi(line.substr(0, space));
        }
        return -1;
    }

    qbtest::Harness h;
    SkeletonAnimation* skeleton = nullptr;
    int frame = 0;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

struct CompleteCase {
    const char* animation;
    float timeScale;
    bool loop;
    // Duration / timeScale * 60, rounded up to a whole frame: hit lasts 0.5 s, and 0.5 / 1.3 * 60
    // = 23.08 gives 24.
    int firstFrame, secondFrame;  // -1: no second completion
};

TEST_F(SkeletonTest, CompleteFiresAtTheDurationDividedByTheTimeScale) {
    const CompleteCase cases[] = {
        {"idle", 1.0f, false, 60, -1}, {"idle", 2.0f, false, 30, -1},
        {"walk", 1.5f, false, 30, -1}, {"hit", 1.3f, false, 24, -1},  // 0.3846 s
        {"pop", 0.9f, false, 123, -1},                                // 2.0370 s
        {"walk", 1.0f, true, 45, 90},                                 // every loop
    };
    for (const auto& c : cases) {
        // The cases share one skeleton, so log and count restart here. An end reported for the
        // previous animation does no harm, as the checks look at complete lines alone.
        log.clear();
        frame = 0;
        skeleton->setTimeScale(c.timeScale);
        ASSERT_NE(skeleton->setAnimation(0, c.animation, c.loop), nullptr);
        // Stops one frame short, so that a completion that comes too early is told apart from one
        // on time.
        run(c.firstFrame - 1);
        EXPECT_EQ(frameOf(std::string("complete ") + c.animation), -1) << c.animation << " x" << c.timeScale;
        run(1);
        EXPECT_EQ(frameOf(std::string("complete ") + c.animation), c.firstFrame) << c.animation;
        // The looping walk gets 90 - 45 = 45 more frames; the one-shots get 60, in which no second
        // completion may come.
        run(c.secondFrame > 0 ? c.secondFrame - frame : 60);
        int completions = 0;
        for (const auto& line : log) completions += line.find(" complete ") != std::string::npos;
        EXPECT_EQ(completions, c.secondFrame > 0 ? 2 : 1) << c.animation << " x" << c.timeScale;
    }
}

TEST_F(SkeletonTest, QueuedAnimationTakesOverWhenTheFirstEnds) {
    skeleton->setAnimation(0, "hit", false);
    skeleton->addAnimation(0, "idle", true, 0);
    run(29);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "hit");
    run(61);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "idle");
    // start comes with the first update, not with the call to setAnimation(). At the handover on
    // frame 30 the order is complete, end, start, and idle counts from there: blink at 30 + 24 =
    // 54, completion at 30 + 60 = 90.
    EXPECT_EQ(log, (Log{"1 start hit", "1 event windup", "15 event impact", "30 complete hit", "30 end hit",
                        "30 start idle", "54 event blink", "90 complete idle"}));
}

TEST(SkeletonQueueTest, TimingFollowsLoopAndDelay) {
    struct Case {
        const char* name;
        std::function<void(SkeletonAnimation&)> setUp;
        int addAtFrame;  // the queued animation is added after this many frames
        std::function<void(SkeletonAnimation&)> add;
        const char* takeover;  // "start <name>"
        int expected;
    };
    // How the expected frames come about: at frame 50 walk is in its second loop, which ends at
    // 90; 0.25 s is 15 frames; idle's 60 frames less 0.5 s leave 30; 0.5 s on an empty track is
    // 30.
    const Case cases[] = {
        {"behind a loop: at the end of the loop it is in", [](auto& s) { s.setAnimation(0, "walk", true); },
         50, [](auto& s) { s.addAnimation(0, "hit", false, 0); }, "start hit", 90},
        {"positive delay: after the first one started", [](auto& s) { s.setAnimation(0, "idle", true); }, 0,
         [](auto& s) { s.addAnimation(0, "hit", false, 0.25f); }, "start hit", 15},
        {"negative delay: that much before the end", [](auto& s) { s.setAnimation(0, "idle", false); }, 0,
         [](auto& s) { s.addAnimation(0, "hit", false, -0.5f); }, "start hit", 30},
        {"empty track: waits for its delay", [](auto&) {}, 0,
         [](auto& s) { s.addAnimation(0, "walk", false, 0.5f); }, "start walk", 30},
        {"two queued: each behind the one before", [](auto& s) { s.setAnimation(0, "hit", false); }, 0,
         [](auto& s) {
             // idle waits for walk as well as for hit: 30 + 45 = 75 frames.
             s.addAnimation(0, "walk", false, 0);
             s.addAnimation(0, "idle", false, 0);
         },
         "start idle", 75},
    };
    for (const auto& c : cases) {
        qbtest::Harness h2;  // a fresh world per case
        eng::FileUtils::getInstance()->setResourceRoot(QUIMBO_TEST_FIXTURES);
        auto* s = SkeletonAnimation::createWithFile("skeletons/hero.skel", "skeletons/hero.atlas");
        h2.scene()->addChild(s);
        std::vector<std::pair<int, std::string>> starts;
        int f = 0;
        // f is captured by reference, so a start is stored with the frame running at that moment.
        s->setStartListener([&](TrackEntry* e) { starts.emplace_back(f, "start " + e->getAnimationName()); });
        c.setUp(*s);
        for (; f < c.addAtFrame;) {
            ++f;
            h2.frames(1);
        }
        c.add(*s);
        // Runs well past the latest expected takeover, at 90, so a somewhat late start shows up as
        // a wrong number and not as -1.
        for (int i = 0; i < 150; ++i) {
            ++f;
            h2.frames(1);
        }
        int at = -1;
        for (const auto& [when, what] : starts) {
            if (what == c.takeover && at < 0) at = when;
        }
        EXPECT_EQ(at, c.expected) << c.name;
    }
}

TEST_F(SkeletonTest, EventsFireAtTheirTimeInEveryLoop) {
    skeleton->setTimeScale(2.0f);
    TrackEntry* seen = nullptr;
    skeleton->setEventListener([&](TrackEntry* e, const eng::SkeletonEvent& ev) {
        seen = e;
        note("event", ev.name);
    });
    TrackEntry* idle = skeleton->setAnimation(0, "idle", true);
    run(45);
    // At double speed a loop takes 30 frames and blink comes 12 into it, so again at 30 + 12 = 42.
    // A new loop brings no second start.
    EXPECT_EQ(log, (Log{"1 start idle", "12 event blink", "30 complete idle", "42 event blink"}));
    EXPECT_EQ(seen, idle);
}

TEST_F(SkeletonTest, SetAnimationReplacesTheTrackAndDropsItsQueue) {
    skeleton->setAnimation(0, "idle", true);
    skeleton->addAnimation(0, "walk", false, 0);
    run(10);
    ASSERT_NE(skeleton->setAnimation(0, "hit", false), nullptr);
    EXPECT_EQ(log, (Log{"1 start idle", "10 end idle"}));  // ended at once; walk never started
    run(100);
    EXPECT_EQ(frameOf("start walk"), -1);
    // hit was set after frame 10, and its start waits for the next update.
    EXPECT_EQ(frameOf("start hit"), 11);
    // A finished one-shot stays current, holding its end.
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    EXPECT_TRUE(skeleton->getCurrent(0)->isComplete());

    // Unknown names and tracks change nothing.
    EXPECT_EQ(skeleton->setAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(skeleton->addAnimation(0, "fly", true, 0), nullptr);
    EXPECT_EQ(skeleton->setAnimation(-1, "idle", true), nullptr);
    // Track numbers start at 0, so kMaxTracks is the first one past the end.
    EXPECT_EQ(skeleton->setAnimation(SkeletonAnimation::kMaxTracks, "idle", true), nullptr);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "hit");

    // Tracks play side by side; the set-up pose does not stop them.
    skeleton->setAnimation(1, "walk", true);
    skeleton->setToSetupPose();
    log.clear();
    run(45);
    // frame was not reset and stands at 155 here: the walk set at 110 completes 45 frames on.
    EXPECT_EQ(frameOf("complete walk"), frame);
}

TEST_F(SkeletonTest, ListenersMayRemoveTheSkeletonOrChainAnimations) {
    // Play once, then go: the ribbon's way.
    skeleton->setCompleteListener([this](TrackEntry* e) {
        note("complete", e->getAnimationName());
        // The node leaves the scene while a frame is running. Nothing may be reported after that:
        // neither the end of hit nor the start of the queued idle is in the log.
        skeleton->removeFromParent();
    });
    skeleton->setAnimation(0, "hit", false);
    skeleton->addAnimation(0, "idle", true, 0);
    run(40);
    EXPECT_EQ(log, (Log{"1 start hit", "1 event windup", "15 event impact", "30 complete hit"}));

    // A listener that sets the next animation itself.
    auto* chained = SkeletonAnimation::createWithFile("skeletons/hero.skel", "skeletons/hero.atlas");
    h.scene()->addChild(chained);
    std::vector<std::string> names;
    chained->setCompleteListener([&](TrackEntry* e) {
        names.push_back(e->getAnimationName());
        // setAnimation() ends hit at once, so the name has to be pushed before this call for "hit"
        // to precede "end hit".
        if (e->getAnimationName() == "hit") chained->setAnimation(0, "walk", false);
    });
    chained->setEndListener([&](TrackEntry* e) { names.push_back("end " + e->getAnimationName()); });
    chained->setAnimation(0, "hit", false);
    // 30 frames for hit, 45 for walk and one to spare for the change between them. walk stays
    // current when done, so no "end walk" follows.
    h.frames(30 + 45 + 1);
    EXPECT_EQ(names, (Log{"hit", "end hit", "walk"}));
}

TEST(SkeletonDataTest, ReadsOurFormatAndRefusesBrokenFiles) {
    struct Case {
        const char* json;
        bool ok;
        size_t animations;
        size_t eventsOfFirst;
    };
    // size and animations may each be written as an array or as an object. Refused are an
    // animation without a name, a file without an animation list, cut-off JSON and empty text.
    const Case cases[] = {
        {R"({"size": [80, 90], "animations": [{"name": "a", "duration": 1, "events": [{"name": "e", "time": 0.5}]}]})",
         true, 1, 1},
        {R"({"size": {"width": 80, "height": 90}, "animations": {"a": {"duration": 1}, "b": {"duration": 2}}})",
         true, 2, 0},
        // Events past the end could never fire: left out, the rest kept.
        {R"({"animations": [{"name": "a", "duration": 1, "events": [{"name": "late", "time": 2}, {"name": "ok", "time": 1}]}]})",
         true, 1, 1},
        {R"({"animations": [{"duration": 1}]})", false, 0, 0},
        {R"({"size": [1, 2]})", false, 0, 0},
        {R"({"animations": [)", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        std::string error;
        auto data = eng::SkeletonData::parse(c.json, &error);
        EXPECT_EQ(data != nullptr, c.ok) << c.json;
        // A refusal must come with a message, and there is no data to look at afterwards.
        if (!data) {
            EXPECT_FALSE(error.empty()) << c.json;
            continue;
        }
        ASSERT_EQ(data->getAnimations().size(), c.animations) << c.json;
        EXPECT_EQ(data->getAnimations()[0].events.size(), c.eventsOfFirst) << c.json;
    }
    // An empty animation list is accepted, unlike a missing one.
    auto sized = eng::SkeletonData::parse(R"({"size": [80, 90], "animations": []})");
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->getSize(), eng::Size(80, 90));
}

// Sizes and times far beyond any figure are clamped where they are read, so no later sum or
// conversion meets an infinity or a negative size.
TEST(SkeletonDataTest, HugeOrNegativeNumbersAreClamped) {
    struct Case {
        const char* json;
        eng::Size size;
    };
    // 1e300 is beyond the range of a float. Widths are cut to 8192, -5 is raised to 0, and 40 is
    // kept as it is.
    const Case cases[] = {
        {R"({"size": [1e300, -5], "animations": [{"name": "a", "duration": 1e300}]})", eng::Size(8192, 0)},
        {R"({"size": {"width": 1e300, "height": 40}, "animations": [{"name": "a", "duration": 1e300}]})",
         eng::Size(8192, 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto data = eng::SkeletonData::parse(c.json);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->getSize(), c.size);
        ASSERT_EQ(data->getAnimations().size(), 1u);
        EXPECT_TRUE(std::isfinite(data->getAnimations()[0].duration));
        // Pins the limit on durations loosely: finite, yet above an hour.
        EXPECT_GT(data->getAnimations()[0].duration, 3600.0f);
    }
}

TEST(SkeletonFileTest, AMissingFileGivesASkeletonWithoutAnimations) {
    qbtest::Harness h;
    auto* s = SkeletonAnimation::createWithFile("no/such/thing.skel", "no/such/thing.atlas", 1.0f);
    ASSERT_NE(s, nullptr);
    h.scene()->addChild(s);
    // The object exists but its track stays empty, so starting an animation gives null and the
    // frames below must still run.
    EXPECT_EQ(s->setAnimation(0, "animation", true), nullptr);
    EXPECT_EQ(s->getCurrent(0), nullptr);
    h.frames(3);  // updates and draws without animations
}
