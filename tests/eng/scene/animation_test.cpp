/*
 * Checks which sprite frame an animation shows at a given time. An Animate action runs on a sprite
 * in the harness's scene, the harness advances time in 1/60 s frames, and the tests read back the
 * name of the frame on show. The four-frame clip lasts 0.2 s, or 12 harness frames, and the
 * expected values follow from that.
 */
#include "eng/scene/animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/action/actions.h"
#include "eng/action/animate.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "harness.h"

namespace {

using eng::Animate;
using eng::Animation;
using eng::Sprite;
using eng::SpriteFrame;

// Frames "x1.png" .. "x4.png", 0.05 s each (3 frames of 1/60 s).
Animation* fourFrames() {
    Animation* a = Animation::create();
    for (int i = 1; i <= 4; ++i)
        a->addSpriteFrame(SpriteFrame::create("x" + std::to_string(i) + ".png", {10, 10}));
    a->setDelayPerUnit(0.05f);
    return a;
}

// The harness is a member, so it exists before SetUp uses its scene. The sprite is a plain
// pointer, kept alive by the scene it is added to.
class AnimateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sprite_ = Sprite::createWithSpriteFrame(SpriteFrame::create("own.png", {10, 10}));
        harness_.scene()->addChild(sprite_);
    }
    std::string shown() const { return sprite_->getFrameName(); }
    qbtest::Harness harness_;
    Sprite* sprite_ = nullptr;
};

TEST_F(AnimateTest, EachFrameShowsForItsDelay) {
    Animation* a = fourFrames();
    EXPECT_NEAR(a->getDuration(), 0.2, 1e-6);
    sprite_->runAction(Animate::create(a));
    const char* expected[] = {"x1.png", "x1.png", "x1.png", "x2.png", "x2.png", "x2.png",
                              "x3.png", "x3.png", "x3.png", "x4.png", "x4.png", "x4.png"};
    for (int f = 0; f < 12; ++f) {
        harness_.frames(1);
        // After f + 1 frames the elapsed time is (f + 1) / 60 s.
        if (f < 11) {
            // A boundary belongs to the next picture: after 3 frames, 0.05 s, index 3 gives
            // x2.png. The guard on f keeps the index within the 12 entries.
            EXPECT_EQ(shown(), expected[f + 1]) << "after " << f + 1 << " frames";
        }
    }
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shown(), "x4.png");
}

TEST_F(AnimateTest, ReverseLoopsAndRestore) {
    // Holds a reference of its own, because the animation is used again many frames later, after
    // the first action has ended.
    eng::RefPtr<Animation> a(fourFrames());
    sprite_->runAction(Animate::create(a.get())->reverse());
    harness_.frames(1);
    EXPECT_EQ(shown(), "x4.png");
    harness_.step(0.2);
    EXPECT_EQ(shown(), "x1.png");

    // Two loops take twice as long and come round to the first frame again.
    a->setLoops(2);
    sprite_->runAction(Animate::create(a.get()));
    harness_.step(0.2);
    // At 0.2 s of 0.4 s the second loop has just begun, so x1.png shows and the action still runs.
    EXPECT_EQ(shown(), "x1.png");
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 1u);
    harness_.step(0.2);
    EXPECT_EQ(shown(), "x4.png");
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);

    // Restoring: the sprite's own frame comes back when the animation stops.
    sprite_->setSpriteFrame(SpriteFrame::create("own.png", {10, 10}));
    Animation* restoring = fourFrames();
    restoring->setRestoreOriginalFrame(true);
    sprite_->runAction(Animate::create(restoring));
    harness_.step(0.1);
    EXPECT_EQ(shown(), "x3.png");
    harness_.step(0.2);
    EXPECT_EQ(shown(), "own.png");
}

TEST_F(AnimateTest, RepeatsForeverFromTheCache) {
    eng::AnimationCache::getInstance()->addAnimation(fourFrames(), "flash");
    Animation* cached = eng::AnimationCache::getInstance()->getAnimation("flash");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(eng::AnimationCache::getInstance()->getAnimation("nothing"), nullptr);
    sprite_->runAction(eng::RepeatForever::create(Animate::create(cached)));
    harness_.step(1.0);  // five rounds of 0.2 s
    // One frame past the round's boundary lands clearly inside x1.png; three more make 4/60 s,
    // inside x2.png.
    harness_.frames(1);
    EXPECT_EQ(shown(), "x1.png");
    harness_.frames(3);
    EXPECT_EQ(shown(), "x2.png");
    eng::AnimationCache::getInstance()->removeAnimation("flash");
    EXPECT_EQ(eng::AnimationCache::getInstance()->getAnimation("flash"), nullptr);
    eng::AnimationCache::destroyInstance();
}

}  // namespace
