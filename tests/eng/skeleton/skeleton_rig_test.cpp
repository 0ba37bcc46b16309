#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eng/io/file_utils.h"
#include "eng/render/renderer.h"
#include "eng/scene/scene.h"
#include "eng/skeleton/skeleton_animation.h"
#include "harness.h"

using eng::SkeletonAnimation;
using eng::SkeletonData;

namespace {

// Keeps the triangles of the last draw.
class CaptureRenderer : public eng::NullRenderer {
  public:
    void drawTriangles(const Vertex* v, int count, const eng::AffineTransform& transform, float) override {
        for (int i = 0; i < count; ++i) vertices.push_back({transform.apply(v[i].position), v[i].color});
        ++batches;
    }
    std::vector<Vertex> vertices;
    int batches = 0;
};

std::shared_ptr<const SkeletonData> loadFixture(const std::string& name) {
    eng::FileUtils::getInstance()->setResourceRoot(QUIMBO_TEST_FIXTURES);
    return SkeletonData::load("skeletons/" + name);
}

eng::Vec2 boneOrigin(const SkeletonData& data, const char* animation, double time, float scale,
                     const char* bone) {
    std::vector<eng::BonePose> pose;
    std::vector<eng::BoneWorld> world;
    data.setupPose(pose);
    SkeletonData::applyAnimation(*data.findAnimation(animation), time, pose);
    data.computeWorld(pose, scale, world);
    return world[static_cast<size_t>(data.findBone(bone))].transform.apply(eng::Vec2(0, 0));
}

}  // namespace

// The hand hangs on the arm, the arm on the body: the arm turns linearly to 90 degrees while the
// body rises 10 points on an eased curve, so the hand's place shows the whole chain.
TEST(SkeletonRigTest, BonesFollowTheirKeysDownTheParentChain) {
    auto data = loadFixture("rig.skel");
    ASSERT_NE(data, nullptr);
    struct Case {
        double time;
        float scale;
    };
    const Case cases[] = {{0, 1}, {0.25, 1}, {0.5, 1}, {1, 1}, {3, 1}, {0.25, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("t=" + std::to_string(c.time) + " scale=" + std::to_string(c.scale));
        const float t = static_cast<float>(std::min(c.time, 1.0));
        const float rise = 10 * t * t * (3 - 2 * t);
        const float a = eng::degToRad(90 * t);
        const eng::Vec2 hand = boneOrigin(*data, "wave", c.time, c.scale, "hand");
        EXPECT_NEAR(hand.x, c.scale * (20 + 10 * std::cos(a)), 1e-3);
        EXPECT_NEAR(hand.y, c.scale * (10 + rise + 10 * std::sin(a)), 1e-3);
    }
}

TEST(SkeletonRigTest, CurvesShapeTheWayBetweenKeys) {
    struct Case {
        const char* curve;
        float atQuarter;
    };
    const Case cases[] = {
        {"linear", 25}, {"ease", 15.625f}, {"ease-in", 6.25f}, {"ease-out", 43.75f}, {"step", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.curve);
        const std::string json =
            std::string(R"({"bones": [{"name": "b", "x": 5}], "animations": [{"name": "a",
            "duration": 2, "bones": {"b": {"translate": [{"time": 1, "x": 100}, {"time": 0, "x": 0, "curve": ")") +
            c.curve + R"("}]}}}]})";
        std::string error;
        auto data = SkeletonData::parse(json, &error);
        ASSERT_NE(data, nullptr) << error;
        // Keys listed out of order are sorted; past the last key the value holds.
        EXPECT_NEAR(boneOrigin(*data, "a", 0.25, 1, "b").x, 5 + c.atQuarter, 1e-3);
        EXPECT_NEAR(boneOrigin(*data, "a", 1.5, 1, "b").x, 105, 1e-3);
    }
}

// Played on the node, the pose of a frame belongs to that frame's time: the frame the event at
// 0.5 s fires shows the arm at 45 degrees, and a finished one-shot holds its last pose.
TEST(SkeletonRigTest, ThePoseOfAFrameMatchesTheEventsOfThatFrame) {
    qbtest::Harness h;
    eng::FileUtils::getInstance()->setResourceRoot(QUIMBO_TEST_FIXTURES);
    auto* s = SkeletonAnimation::createWithFile("skeletons/rig.skel", "skeletons/rig.atlas", 1.0f);
    h.scene()->addChild(s);
    int frame = 0, eventFrame = -1;
    float angleAtEvent = -1;
    s->setEventListener([&](eng::TrackEntry*, const eng::SkeletonEvent& ev) {
        if (ev.name != "tap") return;
        eventFrame = frame;
        const eng::AffineTransform& m = s->getBoneWorld("arm")->transform;
        angleAtEvent = eng::radToDeg(std::atan2(m.b, m.a));
    });
    ASSERT_NE(s->setAnimation(0, "wave", false), nullptr);
    for (; frame < 70; ++frame) h.frames(1);
    EXPECT_EQ(eventFrame, 29);  // the 30th update reaches 0.5 s
    EXPECT_NEAR(angleAtEvent, 45, 1e-2);
    const eng::AffineTransform& end = s->getBoneWorld("arm")->transform;
    EXPECT_NEAR(eng::radToDeg(std::atan2(end.b, end.a)), 90, 1e-2);
    s->setToSetupPose();
    EXPECT_NEAR(s->getBoneWorld("arm")->transform.b, 0, 1e-4);
    EXPECT_EQ(s->getBoneWorld("no such bone"), nullptr);
}

// The shell's colour comes from the game; the node's opacity and a bone's animated opacity scale
// every vertex; all parts go out in one batch.
TEST(SkeletonRigTest, SlotColourAndOpacityReachTheDrawnVertices) {
    qbtest::Harness h;
    eng::FileUtils::getInstance()->setResourceRoot(QUIMBO_TEST_FIXTURES);
    auto* s = SkeletonAnimation::createWithFile("skeletons/rig.skel", "skeletons/rig.atlas", 1.0f);
    h.scene()->addChild(s);
    const size_t discVertices = s->getData().getParts()[0].count;
    auto draw = [&] {
        CaptureRenderer r;
        s->visit(r, eng::AffineTransform::IDENTITY, 0);
        EXPECT_LE(r.batches, 1);
        return r.vertices;
    };
    auto isShellBlue = [](const eng::Renderer::Vertex& v) {
        return v.color.b > 200 && v.color.b > v.color.r + 60;
    };

    std::vector<eng::Renderer::Vertex> before = draw();
    ASSERT_EQ(before.size(), s->getData().getVertices().size());
    EXPECT_GT(before[1].color.r, 200);  // the file's red

    EXPECT_TRUE(s->setSlotColor("shell", eng::Color4B(0, 0, 255, 255)));
    EXPECT_FALSE(s->setSlotColor("nothing", eng::Color4B::WHITE));
    std::vector<eng::Renderer::Vertex> after = draw();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < discVertices; ++i) EXPECT_TRUE(isShellBlue(after[i])) << i;
    // The hand's own green is untouched.
    EXPECT_EQ(after.back().color, eng::Color4B(0, 255, 0, 255));
    EXPECT_EQ(s->getSlotColor("shell"), eng::Color4B(0, 0, 255, 255));

    s->setOpacity(128);
    EXPECT_NEAR(draw().back().color.a, 128, 1);
    s->setOpacity(255);
    ASSERT_NE(s->setAnimation(0, "fade", false), nullptr);
    h.step(0.5);
    const auto half = draw();
    EXPECT_NEAR(half.front().color.a, 128, 6);  // on the fading body
    EXPECT_NEAR(half.back().color.a, 128, 6);   // the hand inherits it
    h.step(0.6);
    EXPECT_TRUE(draw().empty());  // faded out: nothing left to draw
}

TEST(SkeletonRigTest, BadReferencesFailWithAClearMessage) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"bones": [{"name": "root"}], "parts": [{"bone": "tail", "shape": "disc", "radius": 5}], "animations": []})",
         "bone \"tail\" does not exist"},
        {R"({"bones": [{"name": "hand", "parent": "arm"}, {"name": "arm"}], "animations": []})",
         "parent \"arm\""},
        {R"({"bones": [{"name": "a"}, {"name": "a"}], "animations": []})", "appears twice"},
        {R"({"parts": [{"shape": "blob"}], "animations": []})", "unknown shape \"blob\""},
        {R"({"parts": [{"shape": "disc", "radius": 0}], "animations": []})", "radius"},
        {R"({"parts": [{"shape": "polygon", "points": [[0, 0], [1, 1]]}], "animations": []})", "points"},
        {R"({"parts": [{"shape": "stroke", "points": [[0, 0], [1, 1]]}], "animations": []})", "width"},
        {R"({"parts": [{"shape": "disc", "radius": 3, "fill": "#12"}], "animations": []})",
         "\"fill\" is not a colour"},
        {R"({"parts": [{"shape": "disc", "radius": 3, "slot": "shell"}], "animations": []})",
         "slot \"shell\" does not exist"},
        {R"({"animations": [{"name": "a", "bones": {"leg": {"rotate": [{"time": 0, "angle": 1}]}}}]})",
         "bone \"leg\" does not exist"},
        {R"({"animations": [{"name": "a", "bones": {"root": {"spin": [{"time": 0}]}}}]})", "not a timeline"},
        {R"({"animations": [{"name": "a", "bones": {"root": {"rotate": []}}}]})", "not a list of keys"},
        {R"({"animations": [{"name": "a", "bones": {"root": {"rotate": [{"curve": "bouncy"}]}}}]})", "curve"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_EQ(SkeletonData::parse(c.json, &error), nullptr);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// A broken file gives a skeleton that plays nothing and draws nothing; an older file without parts
// still plays its animations and draws nothing.
TEST(SkeletonRigTest, BrokenOrPartlessFilesDrawNothing) {
    qbtest::Harness h;
    eng::FileUtils::getInstance()->setResourceRoot(QUIMBO_TEST_FIXTURES);
    auto* broken =
        SkeletonAnimation::createWithFile("skeletons/broken_rig.skel", "skeletons/broken_rig.atlas");
    auto* old = SkeletonAnimation::createWithFile("skeletons/hero.skel", "skeletons/hero.atlas");
    h.scene()->addChild(broken);
    h.scene()->addChild(old);
    EXPECT_EQ(broken->setAnimation(0, "idle", true), nullptr);
    EXPECT_NE(old->setAnimation(0, "idle", true), nullptr);
    h.frames(2);
    for (SkeletonAnimation* s : {broken, old}) {
        CaptureRenderer r;
        s->visit(r, eng::AffineTransform::IDENTITY, 0);
        EXPECT_EQ(r.batches, 0) << s->getSkeletonFile();
    }
}
