#include "eng/action/action_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/action/actions.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/runtime/scheduler.h"
#include "eng/scene/node.h"
#include "eng/scene/scene.h"
#include "harness.h"

namespace {

using namespace eng;

// A node that notes its own destruction, so tests see when it really goes.
class Tracked : public Node {
  public:
    static Tracked* create(bool* destroyed) {
        auto* n = createAndInit<Tracked>();
        n->destroyed_ = destroyed;
        return n;
    }
    ~Tracked() override {
        if (destroyed_) *destroyed_ = true;
    }

  private:
    bool* destroyed_ = nullptr;
};

TEST(ActionManager, NodeRemovedInItsOwnCallbackLivesUntilTheStepEnds) {
    qbtest::Harness h;
    bool destroyed = false;
    bool laterFired = false;
    int tagSeen = 0;
    Tracked* node = Tracked::create(&destroyed);
    node->setTag(42);
    h.scene()->addChild(node);
    node->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] {
                                         node->removeFromParent();
                                         // Still valid here: the step that runs us holds it.
                                         tagSeen = node->getTag();
                                     }),
                                     CallFunc::create([&] { laterFired = true; })));
    h.frames(6);
    EXPECT_EQ(tagSeen, 42);
    EXPECT_FALSE(laterFired) << "removal with cleanup stops the rest of the sequence";
    EXPECT_TRUE(destroyed) << "the node goes once the frame that removed it ends";
    EXPECT_EQ(h.scene()->getChildrenCount(), 0u);
}

// A node removed for good inside a frame lives on until the frame ends, but as if already gone:
// it hears no broadcast meanwhile. One that someone else keeps is merely off stage.
TEST(ActionManager, NodeRemovedForGoodStopsObservingAtOnce) {
    qbtest::Harness h;
    bool destroyed = false;
    Tracked* doomed = Tracked::create(&destroyed);
    Node* doomedChild = Node::create();
    doomed->addChild(doomedChild);
    Node* kept = Node::create();
    RefPtr<Node> keeper(kept);
    h.scene()->addChild(doomed);
    h.scene()->addChild(kept);
    std::vector<std::string> heard;
    auto* centre = NotificationCenter::getInstance();
    centre->addObserver(doomed, "ping", [&] { heard.push_back("doomed"); });
    centre->addObserver(doomedChild, "ping", [&] { heard.push_back("child"); });
    centre->addObserver(kept, "ping", [&] { heard.push_back("kept"); });
    Node* runner = Node::create();
    h.scene()->addChild(runner);
    h.frames(1);
    bool aliveAfterPost = false;
    runner->runAction(CallFunc::create([&] {
        doomed->removeFromParent();
        kept->removeFromParent();
        centre->postNotification("ping");
        aliveAfterPost = !destroyed;
    }));
    h.frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"kept"});
    EXPECT_TRUE(aliveAfterPost);
    EXPECT_TRUE(destroyed);
}

TEST(ActionManager, RemoveSelfStopsTheSubtreesActionsAndTimers) {
    qbtest::Harness h;
    bool destroyed = false;
    Tracked* parent = Tracked::create(&destroyed);
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    h.scene()->addChild(parent);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, 0.05f, "tick");
    grandchild->runAction(RepeatForever::create(MoveBy::create(0.1, Vec2(1, 0))));
    parent->runAction(Sequence::create(DelayTime::create(0.5), RemoveSelf::create()));
    h.frames(30);
    EXPECT_TRUE(destroyed);
    int ticksAtRemoval = ticks;
    EXPECT_EQ(ticksAtRemoval, 10);
    h.frames(30);
    EXPECT_EQ(ticks, ticksAtRemoval);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST(ActionManager, RemovalWithoutCleanupKeepsActionsForReparenting) {
    qbtest::Harness h;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* mover = Node::create();
    h.scene()->addChild(a);
    h.scene()->addChild(b);
    a->addChild(mover);
    int ticks = 0;
    mover->schedule([&](float) { ++ticks; }, "tick");
    mover->runAction(MoveBy::create(1.0, Vec2(60, 0)));
    h.frames(30);
    mover->reparent(b, 3);
    EXPECT_EQ(mover->getParent(), b);
    EXPECT_EQ(mover->getLocalZOrder(), 3);
    EXPECT_TRUE(mover->isRunning());
    h.frames(30);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 60.0f);
    EXPECT_EQ(ticks, 60);

    // Off stage without cleanup: paused, not stopped; back on stage it carries on.
    mover->runAction(MoveBy::create(0.5, Vec2(30, 0)));
    mover->retain();
    mover->removeFromParentAndCleanup(false);
    h.frames(30);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 60.0f);
    EXPECT_TRUE(mover->isScheduled("tick"));
    a->addChild(mover);
    mover->release();
    h.frames(30);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 90.0f);
}

TEST(ActionManager, ActionRemovedDuringTheStepIsNotSteppedAgain) {
    qbtest::Harness h;
    std::vector<std::string> log;
    Node* first = Node::create();
    Node* second = Node::create();
    Node* third = Node::create();
    h.scene()->addChild(first);
    h.scene()->addChild(second);
    h.scene()->addChild(third);
    // Targets step in the order they were given actions; first acts on the later ones.
    first->runAction(CallFunc::create([&] {
        log.push_back("first");
        second->stopAllActions();
        third->removeFromParent();
    }));
    second->runAction(CallFunc::create([&] { log.push_back("second"); }));
    third->runAction(CallFunc::create([&] { log.push_back("third"); }));
    auto* own = CallFunc::create([&] { log.push_back("own"); });
    first->runAction(
        Sequence::create(CallFunc::create([&] { first->stopAction(own); }), DelayTime::create(1)));
    first->runAction(own);
    h.frames(2);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
}

// Targets whose actions have all ended make room for new ones: those start unpaused, with only
// their own actions, and step in the order they got them.
TEST(ActionManager, NewTargetsAfterEndedOnesStartCleanAndKeepTheirOrder) {
    qbtest::Harness h;
    ActionManager* manager = Director::getInstance()->getActionManager();
    std::vector<Node*> old;
    for (int i = 0; i < 20; ++i) {
        Node* n = Node::create();
        h.scene()->addChild(n);
        n->runAction(MoveBy::create(1, Vec2(10, 0)));
        n->runAction(DelayTime::create(1));
        old.push_back(n);
    }
    for (int i = 0; i < 10; ++i) manager->pauseTarget(old[static_cast<size_t>(i)]);
    for (Node* n : old) n->stopAllActions();
    h.frames(1);

    std::vector<int> order;
    std::vector<Node*> fresh;
    for (int i = 0; i < 20; ++i) {
        Node* n = Node::create();
        h.scene()->addChild(n);
        n->runAction(
            Sequence::create(DelayTime::create(0.05), CallFunc::create([&order, i] { order.push_back(i); })));
        n->runAction(MoveBy::create(0.1, Vec2(0, 12)));
        fresh.push_back(n);
    }
    h.frames(10);
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(i);
    EXPECT_EQ(order, expected);
    for (Node* n : fresh) {
        EXPECT_FLOAT_EQ(n->getPositionY(), 12.0f);
        EXPECT_FLOAT_EQ(n->getPositionX(), 0.0f);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
}

TEST(ActionManager, StoppedActionsAreStoppedAndTagsFindThem) {
    qbtest::Harness h;
    Node* node = Node::create();
    h.scene()->addChild(node);
    auto* blink = Blink::create(1.0, 4);
    blink->setTag(5);
    node->runAction(blink);
    node->runAction(DelayTime::create(1))->setTag(5);
    h.frames(4);  // the first blink's hidden half
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getActionByTag(5), blink);
    node->stopActionByTag(5);
    EXPECT_TRUE(node->isVisible()) << "a stopped blink shows the node again";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActionsByTag(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(ActionManager, TargetedActionAndCallFuncNReachTheirNodes) {
    qbtest::Harness h;
    Node* runner = Node::create();
    Node* other = Node::create();
    h.scene()->addChild(runner);
    h.scene()->addChild(other);
    Node* seen = nullptr;
    runner->runAction(Sequence::create(TargetedAction::create(other, MoveTo::create(0.1, Vec2(5, 5))),
                                       CallFuncN::create([&](Node* n) { seen = n; })));
    h.frames(6);
    EXPECT_EQ(other->getPosition(), Vec2(5, 5));
    EXPECT_EQ(runner->getPosition(), Vec2::ZERO);
    EXPECT_EQ(seen, runner);
}

// A loading bar stand-in: ProgressTo finds it through the interface.
class Bar : public Node, public PercentTarget {
  public:
    static Bar* create() { return createAndInit<Bar>(); }
    void setPercent(float p) override { percent = p; }
    float getPercent() const override { return percent; }
    float percent = 20;
};

TEST(ActionManager, ProgressAndFloatTweensReportTheirValues) {
    qbtest::Harness h;
    Bar* bar = Bar::create();
    h.scene()->addChild(bar);
    bar->runAction(Sequence::create(ProgressTo::create(0.5, 80), ProgressFromTo::create(0.5, 100, 0)));
    h.frames(15);
    EXPECT_FLOAT_EQ(bar->percent, 50.0f);
    h.frames(14);
    EXPECT_FLOAT_EQ(bar->percent, 78.0f);
    h.frames(1);  // reaches 80, and the second part starts within the same step
    EXPECT_FLOAT_EQ(bar->percent, 100.0f);
    h.frames(30);
    EXPECT_FLOAT_EQ(bar->percent, 0.0f);

    std::vector<float> values;
    bar->runAction(ActionFloat::create(0.05, 1.0f, 4.0f, [&](float v) { values.push_back(v); }));
    h.frames(5);
    EXPECT_EQ(values, (std::vector<float>{2.0f, 3.0f, 4.0f}));

    // A plain node ignores progress actions instead of failing.
    Node* plain = Node::create();
    h.scene()->addChild(plain);
    plain->runAction(ProgressTo::create(0.1, 50));
    h.frames(10);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST(ActionManager, InstantActionsActOnce) {
    qbtest::Harness h;
    Node* node = Node::create();
    h.scene()->addChild(node);
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1), Show::create(),
                                     ToggleVisibility::create(), Place::create(Vec2(7, 8))));
    h.frames(1);
    EXPECT_FALSE(node->isVisible());
    h.frames(5);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_NE(dynamic_cast<Show*>(Hide::create()->reverse()), nullptr);
}

}  // namespace
