// The looks of blasts: one action over many sprites that shows each look as an action of its own
// would, and the pools the sprites are borrowed from.
#include "board/specials/blast_looks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/specials/idle_sprite_pool.h"
#include "eng/action/actions.h"
#include "eng/action/animate.h"
#include "eng/runtime/director.h"
#include "eng/scene/animation.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "harness.h"

namespace {

class BlastLooksTest : public ::testing::Test {
  protected:
    // Outlives the harness, whose teardown ends the looks that borrow from it.
    qb::IdleSpritePool pool;
    qbtest::Harness harness;

    eng::Node* stage() {
        eng::Node* node = eng::Node::create();
        harness.scene()->addChild(node);
        return node;
    }
    static eng::Animation* animation(int frames, float frameTime) {
        eng::Animation* a = eng::Animation::create();
        for (int i = 1; i <= frames; ++i)
            a->addSpriteFrame(
                eng::SpriteFrameCache::getInstance()->getOrPlaceholder("look" + std::to_string(i)));
        a->setDelayPerUnit(frameTime);
        return a;
    }
    static std::string shown(const eng::Sprite* s) {
        return s->isVisible() && s->getSpriteFrame() ? s->getSpriteFrame()->getName() : "-";
    }
};

TEST_F(BlastLooksTest, APoolHandsOutTheNextFreeSpriteAndMakesOneOnlyWhenAllAreBusy) {
    eng::Node* parent = stage();
    pool.fill(parent, 7, "blank.png", 3, 8);
    EXPECT_EQ(parent->getChildrenCount(), 3u);
    EXPECT_EQ(pool.take("blank.png"), 0u);
    EXPECT_EQ(pool.take("blank.png"), 1u);
    pool.giveBack(0);
    // The search goes on after the last one taken, round to the start.
    EXPECT_EQ(pool.take("blank.png"), 2u);
    EXPECT_EQ(pool.take("blank.png"), 0u);
    // All three busy: a fourth sprite of the same z.
    EXPECT_EQ(pool.take("blank.png"), 3u);
    EXPECT_EQ(parent->getChildrenCount(), 4u);
    EXPECT_EQ(pool.sprite(3)->getLocalZOrder(), 7);
    pool.giveBack(1);
    pool.giveBack(1);  // a second give-back changes nothing
    EXPECT_EQ(pool.take("blank.png"), 1u);
    EXPECT_EQ(pool.take("blank.png"), 4u);
}

// Looks started in one list show frame by frame what a delay, a show, the frames and a hide in a
// sequence of their own show on a twin sprite; each pooled sprite goes back when its look ends.
TEST_F(BlastLooksTest, EachLookShowsWhatItsOwnSequenceWouldFrameByFrame) {
    eng::Node* parent = stage();
    pool.fill(parent, 1, "blank.png", 4, 4);
    eng::RefPtr<qb::BlastLooks> looks(qb::BlastLooks::create(8));
    struct Case {
        float delay;
        int frames;
        float frameTime;
    };
    // Delays off the frames' grid: a delay that ends exactly on a frame is a matter of rounding.
    const std::vector<Case> cases{{0, 3, 0.1f}, {0.21f, 4, 0.05f}, {0.355f, 2, 0.08f}, {0.507f, 5, 0.025f}};
    std::vector<eng::Sprite*> sprites, twins;
    // Started from within a frame, as blasts start them.
    parent->runAction(eng::CallFunc::create([&] {
        for (const Case& c : cases) {
            eng::Animation* a = animation(c.frames, c.frameTime);
            const std::size_t slot = pool.take("blank.png");
            sprites.push_back(pool.sprite(slot));
            looks->add(pool.sprite(slot), a, c.delay, false, &pool, slot);
            eng::Sprite* twin = eng::Sprite::create();
            parent->addChild(twin);
            twin->setVisible(false);
            twin->runAction(eng::Sequence::create(eng::DelayTime::create(c.delay), eng::Show::create(),
                                                  eng::Animate::create(a), eng::Hide::create()));
            twins.push_back(twin);
        }
        parent->runAction(looks.get());
    }));
    for (int frame = 0; frame < 40; ++frame) {
        harness.frames(1);
        for (std::size_t i = 0; i < cases.size(); ++i)
            ASSERT_EQ(shown(sprites[i]), shown(twins[i])) << "look " << i << ", frame " << frame;
    }
    EXPECT_FALSE(looks->isRunning()) << "the list is empty and left its node";
    // Every sprite was given back: four more takes need no new sprite.
    for (int i = 0; i < 4; ++i) pool.take("blank.png");
    EXPECT_EQ(parent->getChildrenCount(), 4u + twins.size());
}

TEST_F(BlastLooksTest, ASpriteRemovedWithCleanupLeavesTheListAndASpriteOfItsOwnIsRemovedAtTheEnd) {
    eng::Node* parent = stage();
    eng::RefPtr<qb::BlastLooks> looks(qb::BlastLooks::create(2));
    eng::RefPtr<eng::Sprite> removed(eng::Sprite::create());
    eng::Sprite* own = eng::Sprite::create();
    parent->addChild(removed.get());
    parent->addChild(own);
    looks->add(removed.get(), animation(4, 0.1f), 0, false, nullptr, 0);
    looks->add(own, animation(2, 0.1f), 0.1f, true, nullptr, 0);
    parent->runAction(looks.get());
    harness.frames(3);
    EXPECT_TRUE(removed->isVisible());
    removed->removeFromParentAndCleanup(true);
    harness.frames(1);
    EXPECT_EQ(removed->getReferenceCount(), 1u) << "the list let it go";
    EXPECT_EQ(own->getParent(), parent);
    harness.step(0.3);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_FALSE(looks->isRunning());
}

}  // namespace
