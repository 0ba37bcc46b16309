#include <gtest/gtest.h>

#include <type_traits>

#include "eng/action/actions.h"
#include "eng/base/ref.h"
#include "eng/layout/action_timeline.h"
#include "eng/physics/physics_body.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/scene/label.h"
#include "eng/scene/particle_system.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/button.h"
#include "eng/ui/scroll_view.h"
#include "eng/ui/text.h"
#include "harness.h"

namespace {

// A game-side node whose constructor is public, as the classes outside the engine still are.
class Counted : public eng::Node {
  public:
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init(bool ok) { return ok; }
    static inline int alive = 0;
};

// A constructor left public would let a caller skip init() and the autorelease that every owner's
// retain and release are paired against.
TEST(Factory, EngineObjectsComeOnlyFromCreate) {
    static_assert(!std::is_default_constructible_v<eng::Node>);
    static_assert(!std::is_default_constructible_v<eng::Scene>);
    static_assert(!std::is_default_constructible_v<eng::LayerColor>);
    static_assert(!std::is_default_constructible_v<eng::Sprite>);
    static_assert(!std::is_default_constructible_v<eng::Label>);
    static_assert(!std::is_default_constructible_v<eng::ParticleSystem>);
    static_assert(!std::is_default_constructible_v<eng::SkeletonAnimation>);
    static_assert(!std::is_default_constructible_v<eng::ui::Widget>);
    static_assert(!std::is_default_constructible_v<eng::ui::Button>);
    static_assert(!std::is_default_constructible_v<eng::ui::Text>);
    static_assert(!std::is_default_constructible_v<eng::ui::ScrollView>);
    static_assert(!std::is_default_constructible_v<eng::Sequence>);
    static_assert(!std::is_default_constructible_v<eng::MoveTo>);
    static_assert(!std::is_default_constructible_v<eng::CallFunc>);
    static_assert(!std::is_default_constructible_v<eng::EaseSineIn>);
    static_assert(!std::is_default_constructible_v<eng::ActionTimeline>);
    static_assert(!std::is_default_constructible_v<eng::EventListenerTouchOneByOne>);
    static_assert(!std::is_default_constructible_v<eng::Touch>);
    static_assert(!std::is_default_constructible_v<eng::PhysicsBody>);
    SUCCEED();
}

// The helpers serve classes with public constructors unchanged: a successful init hands out one
// autoreleased reference, a failed one deletes the object instead of leaking or handing it out.
TEST(Factory, HelpersAutoreleaseOnSuccessAndDeleteOnFailure) {
    qbtest::Harness harness;
    eng::AutoreleasePool& pool = eng::AutoreleasePool::instance();
    pool.clear();

    EXPECT_EQ(eng::createAndInit<Counted>(false), nullptr);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(eng::createWith<Counted>([](Counted& c) { return c.init(false); }), nullptr);
    EXPECT_EQ(Counted::alive, 0);

    Counted* made = eng::createAndInit<Counted>(true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getReferenceCount(), 1u);
    EXPECT_EQ(pool.count(made), 1u);
    EXPECT_EQ(Counted::alive, 1);

    pool.clear();
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
