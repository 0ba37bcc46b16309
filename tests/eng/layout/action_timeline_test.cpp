/*
 * Steps a harness frame by frame and compares what timelines do to a small node tree with values
 * worked out from their key frames. A timeline is built from JSON text or a layout file, run on a
 * root node and then sent to a frame. Its track paths are looked up from the node it runs on, ""
 * being that node itself. One harness frame moves a timeline at normal speed on by one frame, so
 * the expected numbers follow from simple counting. The later tests feed in numbers near or past
 * the int and float limits.
 */
#include "eng/layout/action_timeline.h"

#include <gtest/gtest.h>

#include <string>

#include "eng/io/file_utils.h"
#include "eng/layout/layout_loader.h"
#include "eng/scene/node.h"
#include "eng/scene/scene.h"
#include "harness.h"

namespace {

using eng::ActionTimeline;
using eng::LayoutLoader;
using eng::Node;

// Node "icon" under "box": scale 1 -> 2 over frames 0..10, opacity 0 -> 255 -> 55 over 0..10..20,
// hidden from frame 0 and shown from frame 12.
const char* kTimeline = R"({"timeline": {"duration": 20, "tracks": {
    "box/icon": {"scale": [[0, 1], [10, 2]], "opacity": [[0, 0], [10, 255], [20, 55]],
                 "visible": [[0, false], [12, true]]},
    "": {"rotation": [[0, 0], [20, 90]]}
}}})";

// The names must match the track path "box/icon", which starts below the returned root. The root
// is already attached to `parent` on return, so a timeline run on it advances with the scene.
Node* makeTree(Node* parent) {
    Node* root = Node::create();
    Node* box = Node::create();
    box->setName("box");
    Node* icon = Node::create();
    icon->setName("icon");
    box->addChild(icon);
    root->addChild(box);
    parent->addChild(root);
    return root;
}

// SetUp builds the tree before the timeline, because the timeline needs a root to run on. It
// chooses no frame: each test does that itself before it reads animated values.
class ActionTimelineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = makeTree(harness_.scene());
        icon_ = qbtest::Harness::find(root_, "box/icon");
        timeline_ = LayoutLoader::createTimelineFromString(kTimeline, "test timeline");
        root_->runAction(timeline_);
    }
    qbtest::Harness harness_;
    Node* root_ = nullptr;
    Node* icon_ = nullptr;
    ActionTimeline* timeline_ = nullptr;
};

TEST_F(ActionTimelineTest, KeyFrameValuesAtExactFrames) {
    // A jump applies the key values itself, so the checks below hold before any harness frame has
    // run.
    timeline_->gotoFrameAndPlay(0, 20, false);
    // Frame 0 shows at once.
    EXPECT_FLOAT_EQ(icon_->getScale(), 1.0f);
    EXPECT_EQ(icon_->getOpacity(), 0);
    struct Expect {
        int frame;
        float scale;
        int opacity;
        float rotation;
    };
    // At frame 5 scale is 1 + 5/10 = 1.5, opacity is 127.5 rounded to 128, and rotation is 90 *
    // 5/20 = 22.5. At frame 15 scale has passed its last key and holds 2, while opacity is halfway
    // from 255 down to 55, which is 155.
    const Expect expected[] = {
        {5, 1.5f, 128, 22.5f}, {10, 2.0f, 255, 45.0f}, {15, 2.0f, 155, 67.5f}, {20, 2.0f, 55, 90.0f}};
    int at = 0;
    for (const Expect& e : expected) {
        // frames() counts from where the harness stands, so only the distance from the previous
        // row is stepped.
        harness_.frames(e.frame - at);
        at = e.frame;
        SCOPED_TRACE(e.frame);
        EXPECT_EQ(timeline_->getCurrentFrame(), e.frame);
        EXPECT_FLOAT_EQ(icon_->getScaleX(), e.scale);
        EXPECT_FLOAT_EQ(icon_->getScaleY(), e.scale);
        EXPECT_EQ(icon_->getOpacity(), e.opacity);
        EXPECT_FLOAT_EQ(root_->getRotation(), e.rotation);
    }
    // Without looping the timeline stops on its end frame, and five further steps leave it at 20.
    EXPECT_FALSE(timeline_->isPlaying());
    harness_.frames(5);
    EXPECT_EQ(timeline_->getCurrentFrame(), 20);
}

TEST_F(ActionTimelineTest, LoopsAndReportsItsLastFrame) {
    int lastFrames = 0;
    timeline_->setLastFrameCallFunc([&] { ++lastFrames; });
    // The range includes both ends, so a round takes 11 steps: 10 to reach frame 10 and one more
    // to show frame 0 again. Ten steps after that bring the second callback.
    timeline_->gotoFrameAndPlay(0, 10, true);
    harness_.frames(10);
    EXPECT_EQ(timeline_->getCurrentFrame(), 10);
    EXPECT_EQ(lastFrames, 1);
    // A round shows every frame of the range once: after 10 comes 0 again.
    harness_.frames(1);
    EXPECT_EQ(timeline_->getCurrentFrame(), 0);
    EXPECT_FLOAT_EQ(icon_->getScale(), 1.0f);
    harness_.frames(10);
    EXPECT_EQ(lastFrames, 2);
    EXPECT_TRUE(timeline_->isPlaying());

    // Played once, the callback comes on the end frame and only then.
    lastFrames = 0;
    // Frame 5 shows at once, two steps reach 7 and the third reaches 8, where the callback fires.
    // Three more steps add no call, since play has ended.
    timeline_->gotoFrameAndPlay(5, 8, false);
    harness_.frames(2);
    EXPECT_EQ(lastFrames, 0);
    harness_.frames(1);
    EXPECT_EQ(lastFrames, 1);
    harness_.frames(3);
    EXPECT_EQ(lastFrames, 1);
}

TEST_F(ActionTimelineTest, PausesResumesAndHoldsAFrame) {
    // The pause still applies the frame: halfway to the key at 10 gives a scale of 1.5 without a
    // step.
    timeline_->gotoFrameAndPause(5);
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_FLOAT_EQ(icon_->getScale(), 1.5f);
    harness_.frames(5);
    EXPECT_EQ(timeline_->getCurrentFrame(), 5);
    EXPECT_FLOAT_EQ(icon_->getScale(), 1.5f);

    // Play goes on from the held frame, so three steps lead from 5 to 8 and not from 0 to 3.
    timeline_->resume();
    harness_.frames(3);
    EXPECT_EQ(timeline_->getCurrentFrame(), 8);
    timeline_->pause();
    harness_.frames(3);
    EXPECT_EQ(timeline_->getCurrentFrame(), 8);
}

TEST_F(ActionTimelineTest, SpeedScalesTime) {
    // At speed 3 three steps make 9 frames. Four more would make 21, so the last step has to stop
    // at the end frame 20 instead of running past it.
    timeline_->setTimeSpeed(3.0f);
    timeline_->gotoFrameAndPlay(0, 20, false);
    harness_.frames(3);
    EXPECT_EQ(timeline_->getCurrentFrame(), 9);
    harness_.frames(4);
    EXPECT_EQ(timeline_->getCurrentFrame(), 20);
}

// Held properties are set when their key frame changes, so the game may show or hide a node in
// between without the timeline undoing it every frame.
TEST_F(ActionTimelineTest, HeldVisibilityChangesOnlyAtItsKeyFrames) {
    timeline_->gotoFrameAndPlay(0, 20, false);
    EXPECT_FALSE(icon_->isVisible());
    // Frames 4 to 6 cross no visibility key, so the value set by hand survives them. The key at 12
    // then overrides the later setVisible(false).
    harness_.frames(3);
    icon_->setVisible(true);
    harness_.frames(3);
    EXPECT_TRUE(icon_->isVisible());
    icon_->setVisible(false);
    harness_.frames(6);  // frame 12
    EXPECT_TRUE(icon_->isVisible());
    // A jump sets it again.
    timeline_->gotoFrameAndPause(0);
    EXPECT_FALSE(icon_->isVisible());
}

TEST_F(ActionTimelineTest, RunsOnAnotherNodeWhoseChildrenBearTheSameNames) {
    // Both trees hold a "box/icon". Frame 10 on the copy must give scale 2 in its own tree and
    // leave the icon of the first tree at 1.
    Node* other = makeTree(harness_.scene());
    ActionTimeline* copy = LayoutLoader::createTimelineFromString(kTimeline, "copy");
    other->runAction(copy);
    copy->gotoFrameAndPause(10);
    EXPECT_FLOAT_EQ(qbtest::Harness::find(other, "box/icon")->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(icon_->getScale(), 1.0f);

    // A frame chosen before the timeline runs shows as soon as it does.
    Node* third = makeTree(harness_.scene());
    // The clone carries the tracks but is tied to no node yet. Its frame is chosen first, and
    // runAction then has to show it: opacity 55 from the key at 20.
    ActionTimeline* early = timeline_->clone();
    early->gotoFrameAndPause(20);
    third->runAction(early);
    EXPECT_EQ(qbtest::Harness::find(third, "box/icon")->getOpacity(), 55);
}

TEST(TimelinePresetTest, PulseAndPopupExpandIntoKeyFrames) {
    qbtest::Harness harness;
    Node* root = makeTree(harness.scene());
    ActionTimeline* tl = LayoutLoader::createTimelineFromString(R"({"timeline": {
        "presets": [{"preset": "pulse", "node": "box", "start": 100, "end": 140, "peak": 1.2},
                    {"preset": "popup_open", "node": "box/icon"}]}})",
                                                                "presets");
    root->runAction(tl);
    // No duration is given in the JSON, so it comes from the latest preset frame, the pulse's end
    // at 140.
    EXPECT_EQ(tl->getDuration(), 140);
    Node* box = root->getChildByName("box");
    Node* icon = qbtest::Harness::find(root, "box/icon");
    // The pulse peaks midway, at (100 + 140) / 2 = 120, and moves in straight lines: frame 110 is
    // half of the way from 1 to 1.2, giving 1.1.
    const std::pair<int, float> pulse[] = {{100, 1.0f}, {110, 1.1f}, {120, 1.2f}, {140, 1.0f}};
    for (auto [frame, scale] : pulse) {
        tl->gotoFrameAndPause(frame);
        EXPECT_FLOAT_EQ(box->getScale(), scale) << "frame " << frame;
    }
    // popup_open is given no start here and begins at frame 0, where the icon is fully
    // transparent. By frame 20 it has full size and opacity.
    tl->gotoFrameAndPause(0);
    EXPECT_EQ(icon->getOpacity(), 0);
    tl->gotoFrameAndPause(20);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
    EXPECT_EQ(icon->getOpacity(), 255);
}

TEST(TimelineRemovalTest, RemovingItsNodeStopsTheTimeline) {
    qbtest::Harness harness;
    Node* root = makeTree(harness.scene());
    ActionTimeline* tl = LayoutLoader::createTimelineFromString(kTimeline, "removal");
    root->runAction(tl);
    tl->gotoFrameAndPlay(0, 20, true);
    int calls = 0;
    tl->setLastFrameCallFunc([&] {
        ++calls;
        // The node leaves the scene from inside its own timeline's step, so the timeline must
        // survive losing its target in the middle of a callback. The end frame comes on step 20,
        // and five more steps follow the removal.
        root->removeFromParent();
    });
    harness.frames(25);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(harness.scene()->getChildrenCount(), 0u);
}

}  // namespace

namespace {

// Timelines whose numbers are far out of any real range: they load clamped and play without
// overflow, and the one that cannot be honoured is refused with a message.
class ExtremeTimelineTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::FileUtils::getInstance()->addSearchPath(QUIMBO_TEST_FIXTURES, true); }

    // The layout's node tree with its timeline running on it, played for `frames` frames.
    ActionTimeline* play(const std::string& file, bool loop, int frames) {
        // Node tree and timeline are loaded separately from the same file and meet in runAction,
        // so the track paths fit the tree.
        Node* root = LayoutLoader::createNode(file);
        harness_.scene()->addChild(root);
        ActionTimeline* timeline = LayoutLoader::createTimeline(file);
        root->runAction(timeline);
        timeline->gotoFrameAndPlay(0, loop);
        harness_.frames(frames);
        return timeline;
    }
    qbtest::Harness harness_;
};

TEST_F(ExtremeTimelineTest, AHugeLoopingDurationPlaysOn) {
    ActionTimeline* timeline = play("layouts/layout_timeline_intmax.layout", true, 3);
    // A duration strictly below the largest int leaves room to add one to a frame number at the
    // end of a round.
    EXPECT_GT(timeline->getDuration(), 0);
    EXPECT_LT(timeline->getDuration(), 2147483647);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 3);
}

TEST_F(ExtremeTimelineTest, AHugeSpeedReachesTheEndAtOnce) {
    int ends = 0;
    Node* root = LayoutLoader::createNode("layouts/layout_timeline_speed.layout");
    harness_.scene()->addChild(root);
    ActionTimeline* timeline = LayoutLoader::createTimeline("layouts/layout_timeline_speed.layout");
    // The callback is set before play starts, because the very first step already reaches the end.
    timeline->setLastFrameCallFunc([&ends] { ++ends; });
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    harness_.frames(1);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(root->getOpacity(), 255);

    // Looping at that speed goes round without overflow.
    timeline->gotoFrameAndPlay(0, true);
    harness_.frames(3);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_GE(timeline->getCurrentFrame(), 0);
    EXPECT_LE(timeline->getCurrentFrame(), 60);
}

TEST_F(ExtremeTimelineTest, APulseAtTheLastFrameIsRefused) {
    ::testing::internal::CaptureStderr();
    // Loading and playing both happen while stderr is captured. The refused preset costs only a
    // message: the timeline itself is still made and plays.
    ActionTimeline* timeline = play("layouts/layout_pulse_intmax.layout", true, 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("layout_pulse_intmax.layout"), std::string::npos) << err;
    EXPECT_NE(err.find("pulse"), std::string::npos) << err;
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(ActionTimelineTest, ARangeUpToTheLargestIntLoopsWithoutOverflow) {
    // The range 0..2147483647 holds 2147483648 frames, one more than an int can count. The
    // explicit end also lies far past the timeline's own duration of 20. A wrapped sum would tend
    // to show as a negative frame, hence the check against 0.
    timeline_->gotoFrameAndPlay(0, 2147483647, true);
    timeline_->setTimeSpeed(1e30f);
    harness_.frames(2);
    EXPECT_TRUE(timeline_->isPlaying());
    EXPECT_GE(timeline_->getCurrentFrame(), 0);
}

}  // namespace
