/*
 * Steps the director by hand through a harness and checks the order of work within a frame and the
 * moments at which scenes are swapped, faded and freed. Listeners, timers, actions, the renderer
 * and frame-end hooks push words into a shared log, so a frame can be compared as a list. Tracked
 * scenes and pool objects report their end through a bool held by the test. The fade figures rest
 * on a press, a release and each count given to frames() taking one frame of 1/60 s.
 */
#include "eng/runtime/director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "eng/action/action.h"
#include "eng/action/action_manager.h"
#include "eng/render/renderer.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/notification_center.h"
#include "eng/runtime/scheduler.h"
#include "eng/scene/node.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite_frame.h"
#include "harness.h"

namespace {

using eng::Director;
using eng::Node;
using eng::Scene;
using eng::Vec2;
using Log = std::vector<std::string>;

// Draws nothing; notes frames and the overlay's alpha.
class RecordingRenderer : public eng::NullRenderer {
  public:
    std::function<void()> onBegin;
    std::vector<int> overlayAlphas;
    void beginFrame(const eng::Size& s) override {
        if (onBegin) onBegin();
        NullRenderer::beginFrame(s);
    }
    void drawSolidRect(const eng::Rect& r, const eng::Color4B& c, const eng::AffineTransform& t,
                       float gz) override {
        // The fade's overlay is told apart from other rectangles by its huge global z, so ordinary
        // drawing leaves no entry in the list.
        if (gz > 1e20f) overlayAlphas.push_back(c.a);
        NullRenderer::drawSolidRect(r, c, t, gz);
    }
};

// Steps forever, calling back each step.
class ProbeAction : public eng::Action {
  public:
    std::function<void()> onStep;
    Action* clone() const override { return nullptr; }
    // Never being done keeps the action stepping, so each frame that advances adds one call to
    // onStep.
    bool isDone() const override { return false; }
    void step(double) override {
        if (onStep) onStep();
    }
};

// The flag follows the object's life: the constructor raises it and the destructor lowers it, so
// an autoreleased instance shows exactly when the pool let it go.
struct Lifetime : eng::Ref {
    bool* alive;
    explicit Lifetime(bool* a) : alive(a) { *alive = true; }
    ~Lifetime() override { *alive = false; }
};

class TrackedScene : public Scene {
  public:
    static TrackedScene* create(bool* alive) {
        auto* s = new TrackedScene();
        // init() is called by hand because this factory builds the subclass itself instead of
        // going through Scene::create().
        s->init();
        s->alive_ = alive;
        *alive = true;
        s->autorelease();
        return s;
    }
    ~TrackedScene() override {
        if (alive_) *alive_ = false;
    }

  private:
    bool* alive_ = nullptr;
};

// The began handler claims a touch without looking at its position, so nodes that were given no
// content size still hear taps at (1, 1). The log is captured by reference and the name by value.
eng::EventListenerTouchOneByOne* listenOn(Node* node, Log& log, const std::string& name) {
    auto* l = eng::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&log, name](eng::Touch*, void*) {
        log.push_back(name + ":began");
        return true;
    };
    l->onTouchEnded = [&log, name](eng::Touch*, void*) { log.push_back(name + ":ended"); };
    l->onTouchCancelled = [&log, name](eng::Touch*, void*) { log.push_back(name + ":cancelled"); };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return l;
}

TEST(Director, FrameRunsTouchesTimersActionsDrawingHooksThenDrainsThePool) {
    qbtest::Harness h;
    auto* d = Director::getInstance();
    RecordingRenderer renderer;
    d->setRenderer(&renderer);
    Log log;
    bool poolObjectAlive = false;

    Node* node = Node::create();
    h.scene()->addChild(node);
    node->setContentSize(eng::Size(50, 50));
    auto* l = eng::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](eng::Touch*, void*) {
        log.push_back("touch");
        // Declining the touch limits it to one log entry, and touch 0 can begin again further down
        // with no release in between.
        return false;
    };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    node->schedule([&](float) { log.push_back("timer"); }, "t");
    auto* probe = new ProbeAction();
    probe->onStep = [&] { log.push_back("action"); };
    node->runAction(probe);
    // Gives up the reference that came with new; the running action is held by the engine from
    // here on.
    probe->release();
    renderer.onBegin = [&] { log.push_back("draw"); };
    // The hook leaves a fresh object in the pool at the very end of the frame. Its flag can only
    // be false after step() if the pool is drained after the hooks.
    d->addFrameEndHook([&] {
        log.push_back("hook");
        (new Lifetime(&poolObjectAlive))->autorelease();
    });
    h.frames(1);
    log.clear();

    // The view only queues the touch; the handler runs inside the step() that follows.
    d->getOpenGLView()->handleTouchBegan(0, 10, 10);
    d->step(1.0 / 60.0);
    EXPECT_EQ(log, (Log{"touch", "timer", "action", "draw", "hook"}));
    EXPECT_FALSE(poolObjectAlive);

    // A callback queued behind touches runs right after they are dispatched, before the timers.
    log.clear();
    d->getOpenGLView()->handleTouchBegan(0, 10, 10);
    d->getOpenGLView()->runAfterQueuedTouches([&] { log.push_back("after touches"); });
    d->step(1.0 / 60.0);
    EXPECT_EQ(log, (Log{"touch", "after touches", "timer", "action", "draw", "hook"}));

    // Stopped: nothing advances, touches wait, but the pool is still drained.
    log.clear();
    d->stopAnimation();
    d->getOpenGLView()->handleTouchBegan(0, 10, 10);
    (new Lifetime(&poolObjectAlive))->autorelease();
    unsigned long frames = renderer.getFrameCount();
    // A whole second passes while stopped. Once restarted, the log shows a single timer entry, so
    // the lost time is not made up.
    h.step(1.0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(poolObjectAlive);
    EXPECT_EQ(renderer.getFrameCount(), frames);
    EXPECT_EQ(d->getOpenGLView()->pendingTouches(), 1u);
    d->startAnimation();
    h.frames(1);
    EXPECT_EQ(log, (Log{"touch", "timer", "action", "draw", "hook"}));
    // The renderer is a local declared after the harness and is destroyed before it, so the
    // director has to let go of the pointer first.
    d->setRenderer(nullptr);
}

TEST(Director, ReplaceSceneTakesEffectAtTheNextFrame) {
    qbtest::Harness h;
    auto* d = Director::getInstance();
    bool oldAlive = false;
    Scene* oldScene = TrackedScene::create(&oldAlive);
    d->replaceScene(oldScene);
    h.frames(1);
    ASSERT_EQ(d->getRunningScene(), oldScene);

    Log log;
    Node* oldNode = Node::create();
    oldScene->addChild(oldNode);
    int oldTicks = 0;
    oldNode->schedule([&](float) { ++oldTicks; }, "tick");
    listenOn(oldNode, log, "old");
    h.touchDown(Vec2(1, 1));

    Scene* next = Scene::create();
    Node* nextNode = Node::create();
    next->addChild(nextNode);
    d->replaceScene(next);
    // The request is only noted here: the old scene stays current and the new one's nodes are not
    // running until a frame begins.
    EXPECT_EQ(d->getRunningScene(), oldScene);
    EXPECT_FALSE(d->isTransitionRunning());
    EXPECT_FALSE(nextNode->isRunning());
    // Taken after the request so that an unchanged count shows the swap comes before the timers of
    // that frame.
    int ticksBefore = oldTicks;
    h.frames(1);
    EXPECT_EQ(d->getRunningScene(), next);
    EXPECT_TRUE(nextNode->isRunning());
    EXPECT_FALSE(oldAlive);  // exited, cleaned up and released
    EXPECT_EQ(oldTicks, ticksBefore);
    // The press was still down when its scene left, so its claimer gets a cancel in place of a
    // release.
    EXPECT_EQ(log, (Log{"old:began", "old:cancelled"}));
}

TEST(Director, FadeBlocksInputAndKeepsBothScenesUntilItEnds) {
    qbtest::Harness h;
    auto* d = Director::getInstance();
    RecordingRenderer renderer;
    d->setRenderer(&renderer);
    Log log;

    bool outAlive = false;
    Scene* out = TrackedScene::create(&outAlive);
    d->replaceScene(out);
    h.frames(1);
    Node* outNode = Node::create();
    out->addChild(outNode);
    int outTicks = 0;
    outNode->schedule([&](float) { ++outTicks; }, "tick");
    listenOn(outNode, log, "out");

    h.touchDown(Vec2(1, 1));  // claimed before the fade starts
    bool inAlive = false;
    Scene* in = TrackedScene::create(&inAlive);
    Node* inNode = Node::create();
    in->addChild(inNode);
    listenOn(inNode, log, "in");
    d->replaceSceneWithFade(0.6f, in);
    // Unlike a plain replacement, a fade counts as running from the request on, before any frame
    // has passed.
    EXPECT_TRUE(d->isTransitionRunning());
    h.touchUp(Vec2(1, 1));  // dropped; the claim is cancelled as the fade starts
    EXPECT_EQ(log, (Log{"out:began", "out:cancelled"}));
    log.clear();
    // That frame ticked the outgoing scene once, so one is taken off to get the count from before
    // the fade.
    int ticksAtStart = outTicks - 1;  // the frame above was the fade's first

    // Taps during the fade reach nobody.
    for (int i = 0; i < 16; ++i) h.tapAt(Vec2(1, 1));  // 32 more frames: 33 of 36
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(d->isTransitionRunning());
    EXPECT_TRUE(outAlive);
    EXPECT_TRUE(inAlive);
    // The outgoing scene ran until half-way (18 frames), then the incoming one took over.
    EXPECT_EQ(outTicks - ticksAtStart, 18);
    // Past half-way the incoming scene is already the running one, yet the outgoing scene stays
    // allocated until the fade is over.
    EXPECT_EQ(d->getRunningScene(), in);
    EXPECT_TRUE(inNode->isRunning());
    EXPECT_FALSE(outNode->isRunning());

    h.frames(2);  // 35
    EXPECT_TRUE(d->isTransitionRunning());
    EXPECT_TRUE(outAlive);
    h.frames(1);  // 36 frames = 0.6 s
    EXPECT_FALSE(d->isTransitionRunning());
    EXPECT_FALSE(outAlive);

    // Black rises to opaque at half-way and clears again.
    ASSERT_EQ(renderer.overlayAlphas.size(), 35u);
    // A steady rise over 18 frames starts near 255 / 18, about 14, which is why 20 is enough of a
    // bound at both ends.
    EXPECT_LT(renderer.overlayAlphas.front(), 20);
    // Index 17 is the 18th frame, the half-way point. The 36th frame ends the fade and draws no
    // overlay, hence 35 entries.
    EXPECT_EQ(renderer.overlayAlphas[17], 255);
    EXPECT_LT(renderer.overlayAlphas.back(), 20);
    EXPECT_TRUE(std::is_sorted(renderer.overlayAlphas.begin(), renderer.overlayAlphas.begin() + 18));

    h.tapAt(Vec2(1, 1));
    EXPECT_EQ(log, (Log{"in:began", "in:ended"}));
    d->setRenderer(nullptr);
}

TEST(Director, NewerSceneRequestCompletesAFadeInProgress) {
    qbtest::Harness h;
    auto* d = Director::getInstance();
    bool aAlive = false, bAlive = false;
    Scene* a = TrackedScene::create(&aAlive);
    d->replaceSceneWithFade(0.6f, a);
    // Five frames of 36 leave the fade in its first half when the new requests arrive.
    h.frames(5);
    Scene* b = TrackedScene::create(&bAlive);
    Scene* c = Scene::create();
    d->replaceScene(b);
    d->replaceScene(c);  // the last request wins; b never runs
    h.frames(1);
    EXPECT_EQ(d->getRunningScene(), c);
    EXPECT_FALSE(d->isTransitionRunning());
    // Both flags must drop: a was the target of the interrupted fade, and b was a pending request
    // that the next one displaced.
    EXPECT_FALSE(aAlive);
    EXPECT_FALSE(bAlive);

    // A zero-length fade is a plain replacement.
    Scene* e = Scene::create();
    d->replaceSceneWithFade(0.0f, e);
    h.frames(1);
    EXPECT_EQ(d->getRunningScene(), e);
    EXPECT_FALSE(d->isTransitionRunning());
}

TEST(Director, SizesComeFromTheDesignResolution) {
    qbtest::Harness::Options tall;
    tall.designHeight = 1440;
    qbtest::Harness h(tall);
    auto* d = Director::getInstance();
    // The frame is stretched on each axis by itself: 1080 / 720 gives 1.5 across and 2340 / 1440
    // gives 1.625 down, while sizes stay in design units.
    d->getOpenGLView()->setFrameSize(eng::Size(1080, 2340));
    EXPECT_EQ(d->getVisibleSize(), eng::Size(720, 1440));
    EXPECT_EQ(d->getWinSize(), eng::Size(720, 1440));
    EXPECT_EQ(h.scene()->getContentSize(), eng::Size(720, 1440));
    EXPECT_FLOAT_EQ(d->getOpenGLView()->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(d->getOpenGLView()->getScaleY(), 2340.0f / 1440.0f);
    EXPECT_TRUE(d->isRunning());
    d->end();
    EXPECT_FALSE(d->isRunning());
}

TEST(Director, DestroyInstanceTearsEverythingDown) {
    Log log;
    // Declared outside the inner block, like the log, so both are still there after the harness
    // has gone.
    eng::RefPtr<Node> survivor;
    {
        qbtest::Harness h;
        Node* n = Node::create();
        h.scene()->addChild(n);
        survivor = n;  // a test still holding a node after the teardown
        n->schedule([](float) {}, 0.1f, "tick");
        listenOn(n, log, "n");
        eng::NotificationCenter::getInstance()->addObserver(n, "gold_count_change", [] {});
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(
            eng::SpriteFrame::create("f.png", eng::Size(4, 4)), "f.png");
        // The press is left open on purpose, so the teardown has a live claim to deal with.
        h.touchDown(Vec2(1, 1));
    }
    // Teardown drops the claim silently: no cancel reaches the listener.
    EXPECT_EQ(log, (Log{"n:began"}));
    // Asking again builds a new director, so the checks below compare fresh state with what the
    // survivor still points to.
    auto* d = Director::getInstance();
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_EQ(eng::NotificationCenter::getInstance()->observerCount("gold_count_change"), 0u);
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("f.png"), nullptr);
    // The node kept the old managers alive, emptied.
    EXPECT_FALSE(survivor->isRunning());
    EXPECT_FALSE(survivor->isScheduled("tick"));
    EXPECT_EQ(survivor->getEventDispatcher()->getListenerCount(), 0u);
    EXPECT_NE(survivor->getEventDispatcher(), d->getEventDispatcher());
    // The node goes first, and the old managers it held go with it, before the new director is
    // destroyed.
    survivor.reset();
    Director::destroyInstance();
}

}  // namespace
