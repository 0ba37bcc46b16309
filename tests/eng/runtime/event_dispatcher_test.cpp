/*
 * Sends touches and custom events through the dispatcher and compares who heard them, in what
 * order, with an expected list. A touch is offered to fixed listeners of negative priority, then
 * to node listeners from the topmost drawn node down, then to fixed listeners of positive
 * priority. Those that claim it hear its later phases, and a claimer that swallows it ends the
 * offering. Recorder builds listeners that write to one log, and take() empties that log between
 * checks. The last test covers the view's mapping between frame pixels and design points.
 */
#include "eng/runtime/event_dispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "eng/runtime/director.h"
#include "eng/scene/node.h"
#include "eng/scene/scene.h"
#include "harness.h"

namespace {

using eng::EventListenerTouchOneByOne;
using eng::Node;
using eng::Touch;
using eng::Vec2;

// Looked up on each call, because a new harness brings a new director and with it another
// dispatcher; a stored pointer would go stale between cases.
eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

// The parent holds the node after addChild, so the returned pointer is borrowed and ends with its
// removal unless the caller retains it.
Node* addNode(Node* parent, const std::string& name, int z = 0) {
    Node* n = Node::create();
    n->setName(name);
    n->setContentSize(eng::Size(100, 100));
    parent->addChild(n, z);
    return n;
}

// Records every phase it hears as "name:phase".
struct Recorder {
    std::vector<std::string> log;

    // The handlers capture this recorder by pointer, so they write to this object and not to a
    // copy of it. A listener made with claims false logs its began and then nothing more for that
    // touch.
    EventListenerTouchOneByOne* make(const std::string& name, bool claims = true, bool swallows = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](Touch*, void*) {
            log.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, void*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, void*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, void*) { log.push_back(name + ":cancelled"); };
        return l;
    }
    EventListenerTouchOneByOne* on(Node* node, const std::string& name, bool claims = true,
                                   bool swallows = false) {
        auto* l = make(name, claims, swallows);
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // Fixed listeners have no node, so their place depends on the priority alone. They are made
    // without swallowing and never hide a touch from those behind them.
    EventListenerTouchOneByOne* fixed(int priority, const std::string& name, bool claims = true) {
        auto* l = make(name, claims, false);
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
        return l;
    }
    // Hands over the log and leaves it empty, so each check sees only what happened since the
    // previous one.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

TEST(EventDispatcher, BeganIsOfferedFromTheTopDrawnNodeDown) {
    qbtest::Harness h;
    Recorder r;
    Node* root = h.scene();
    Node* R = addNode(root, "R", 5);
    Node* S = addNode(root, "S", -5);
    S->setGlobalZOrder(10);  // drawn after everything at global z 0, whatever its place in the tree
    Node* P = addNode(root, "P", 0);
    Node* P1 = addNode(P, "P1", -1);  // behind its parent
    Node* P2 = addNode(P, "P2", 1);
    Node* Q = addNode(root, "Q", 0);  // same z as P, arrived later: drawn above P
    // A scene nested as a plain child takes part in the order like any node: at z 3 its N falls
    // between R at 5 and Q at 0.
    eng::Scene* nested = eng::Scene::create();
    root->addChild(nested, 3);
    Node* N = addNode(nested, "N");

    // Nobody claims, so the touch travels through the whole list and the log holds began entries
    // only.
    for (auto [node, name] :
         {std::pair{R, "R"}, {S, "S"}, {P, "P"}, {P1, "P1"}, {P2, "P2"}, {Q, "Q"}, {N, "N"}})
        r.on(node, name, false);
    r.on(P, "P'", false);  // a second listener on one node follows the first
    r.fixed(1, "F+1", false);
    r.fixed(-1, "F-1", false);
    // Added after -1 but asked before it: among fixed listeners the lower number goes first,
    // whatever the order of adding.
    r.fixed(-3, "F-3", false);

    h.tapAt(Vec2(10, 10));
    EXPECT_EQ(r.take(), (Log{"F-3:began", "F-1:began", "S:began", "R:began", "N:began", "Q:began", "P2:began",
                             "P:began", "P':began", "P1:began", "F+1:began"}));

    // The order follows the tree as it is at the touch: Q moved to the top of the z-0 layer.
    Q->setLocalZOrder(10);
    // P takes its children along when it drops to -1. Among themselves they keep their order: P2
    // in front, then P with both its listeners, then P1 behind. Q at 10 now passes R at 5, but S
    // stays on top through its global z.
    P->setLocalZOrder(-1);
    h.tapAt(Vec2(10, 10));
    EXPECT_EQ(r.take(), (Log{"F-3:began", "F-1:began", "S:began", "Q:began", "R:began", "N:began", "P2:began",
                             "P:began", "P':began", "P1:began", "F+1:began"}));
}

TEST(EventDispatcher, ClaimsAndSwallowingDecideWhoHearsTheTouch) {
    // A sits above B and B above C, which always claims and never swallows. C thus shows whether
    // the touch got past the other two. The swallow flag counts only together with a claim, as the
    // third case shows: A would swallow but declines, so B and C are still asked.
    struct Case {
        const char* what;
        bool aClaims, aSwallows, bClaims, bSwallows;
        Log expected;
    };
    const Case cases[] = {
        {"top claims and swallows", true, true, true, false, {"A:began", "A:moved", "A:ended"}},
        {"top claims, lets it through",
         true,
         false,
         true,
         true,
         {"A:began", "B:began", "A:moved", "B:moved", "A:ended", "B:ended"}},
        {"a declined touch is not swallowed",
         false,
         true,
         false,
         false,
         {"A:began", "B:began", "C:began", "C:moved", "C:ended"}},
        {"middle swallows", false, false, true, true, {"A:began", "B:began", "B:moved", "B:ended"}},
    };
    // Each case gets its own harness and recorder, so no listener or claim carries over from the
    // one before.
    for (const Case& c : cases) {
        qbtest::Harness h;
        Recorder r;
        Node* a = addNode(h.scene(), "a", 3);
        Node* b = addNode(h.scene(), "b", 2);
        Node* cn = addNode(h.scene(), "c", 1);
        r.on(a, "A", c.aClaims, c.aSwallows);
        r.on(b, "B", c.bClaims, c.bSwallows);
        r.on(cn, "C", true, false);
        // The single step yields one moved phase between began and ended, which keeps the expected
        // lists short.
        h.drag(Vec2(50, 50), Vec2(60, 60), 1);
        EXPECT_EQ(r.take(), c.expected) << c.what;
    }
}

TEST(EventDispatcher, SkipsListenersThatCannotBeSeenOrArePaused) {
    struct Case {
        const char* what;
        // Applied after the listener has been registered and before the tap, so the dispatcher has
        // to look at the state of node and listener when the touch arrives.
        std::function<void(Node* parent, Node* target, EventListenerTouchOneByOne* l)> setup;
        bool asked;
    };
    const Case cases[] = {
        {"visible and running", [](Node*, Node*, EventListenerTouchOneByOne*) {}, true},
        {"hidden", [](Node*, Node* t, EventListenerTouchOneByOne*) { t->setVisible(false); }, false},
        {"hidden parent", [](Node* p, Node*, EventListenerTouchOneByOne*) { p->setVisible(false); }, false},
        {"paused", [](Node*, Node* t, EventListenerTouchOneByOne*) { t->pause(); }, false},
        {"paused parent", [](Node* p, Node*, EventListenerTouchOneByOne*) { p->pause(); }, false},
        {"paused then resumed",
         [](Node* p, Node*, EventListenerTouchOneByOne*) {
             p->pause();
             p->resume();
         },
         true},
        {"transparent", [](Node*, Node* t, EventListenerTouchOneByOne*) { t->setOpacity(0); }, true},
        {"disabled", [](Node*, Node*, EventListenerTouchOneByOne* l) { l->setEnabled(false); }, false},
        {"taken off the stage without cleanup",
         [](Node*, Node* t, EventListenerTouchOneByOne*) {
             // The extra reference keeps the node alive past its removal. Autorelease hands it to
             // the pool, which is drained only after the touches of a frame have been dispatched.
             t->retain();
             t->removeFromParentAndCleanup(false);
             t->autorelease();
         },
         false},
        {"in a scene that is not running",
         [](Node*, Node* t, EventListenerTouchOneByOne*) {
             t->retain();
             t->removeFromParentAndCleanup(false);
             eng::Scene* other = eng::Scene::create();
             other->addChild(t);
             // The other scene holds the node by now, so the extra reference can go.
             t->release();
             eng::Director::getInstance()->getRunningScene()->setUserObject(other);  // keep it alive
         },
         false},
    };
    for (const Case& c : cases) {
        qbtest::Harness h;
        Recorder r;
        Node* parent = addNode(h.scene(), "parent");
        Node* target = addNode(parent, "target");
        auto* l = r.on(target, "T");
        // Asked after the node listeners, the fallback proves the tap was delivered even when the
        // target stays silent. The target does not swallow, so the fallback hears the touch in
        // every case.
        r.fixed(1, "fallback");
        c.setup(parent, target, l);
        h.tapAt(Vec2(10, 10));
        Log expected = c.asked ? Log{"T:began", "fallback:began", "T:ended", "fallback:ended"}
                               : Log{"fallback:began", "fallback:ended"};
        EXPECT_EQ(r.take(), expected) << c.what;
    }
}

TEST(EventDispatcher, ListenersChangedDuringDispatchAreSafe) {
    qbtest::Harness h;
    Recorder r;
    Node* top = addNode(h.scene(), "top", 3);
    Node* mid = addNode(h.scene(), "mid", 2);
    Node* low = addNode(h.scene(), "low", 1);
    Node* base = addNode(h.scene(), "base", 0);
    r.on(mid, "M");
    auto* l = r.on(low, "L");
    r.on(base, "B");
    auto* t = r.on(top, "T");
    // Doubles as a guard: once set, the handler leaves the tree alone, so the second tap runs
    // against a stable list.
    EventListenerTouchOneByOne* added = nullptr;
    // Only the began handler is replaced; moved, ended and cancelled still go through the
    // recorder.
    t->onTouchBegan = [&](Touch*, void*) {
        r.log.push_back("T:began");
        // Removing a node that waits its turn: it is not asked. A listener added now waits for
        // the next touch.
        if (!added) {
            mid->removeFromParent();
            // T2 shares T's node and was added later, so from the second tap on it is asked right
            // after T.
            added = r.on(top, "T2");
        }
        return true;
    };
    h.tapAt(Vec2(1, 1));
    EXPECT_EQ(r.take(), (Log{"T:began", "L:began", "B:began", "T:ended", "L:ended", "B:ended"}));
    h.tapAt(Vec2(1, 1));
    EXPECT_EQ(r.take(), (Log{"T:began", "T2:began", "L:began", "B:began", "T:ended", "T2:ended", "L:ended",
                             "B:ended"}));

    // Removing the claimers so far from a later began: the listeners after it are still asked,
    // and the removed ones hear nothing more.
    l->onTouchBegan = [&](Touch*, void*) {
        r.log.push_back("L:began");
        // Takes T and T2 away after both have claimed this touch. B has yet to be asked and must
        // still get its turn.
        top->removeFromParent();
        return true;
    };
    h.touchDown(Vec2(1, 1));
    EXPECT_EQ(r.take(), (Log{"T:began", "T2:began", "L:began", "B:began"}));
    // A claimer whose node goes away mid-touch hears nothing more; the others carry on.
    low->removeFromParent();
    h.touchMove(Vec2(2, 2));
    h.touchUp(Vec2(3, 3));
    EXPECT_EQ(r.take(), (Log{"B:moved", "B:ended"}));
    // Five listeners were added in all. M, T, T2 and L left together with their nodes, so only B's
    // remains.
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
}

TEST(EventDispatcher, CancelAllTouchesEndsClaimsWithCancelled) {
    qbtest::Harness h;
    Recorder r;
    Node* a = addNode(h.scene(), "a", 2);
    Node* b = addNode(h.scene(), "b", 1);
    auto* la = r.on(a, "A");
    r.on(b, "B");
    // Two fingers are down and neither listener swallows, so both listeners claim both touches and
    // four claims are open.
    h.touchDown(Vec2(5, 5), 0);
    h.touchDown(Vec2(6, 6), 1);
    r.take();
    // Being disabled keeps a listener from new touches, but a press it has already claimed must
    // still be closed, or its owner would stay pressed.
    la->setEnabled(false);  // a disabled claimer still lets go of its press
    dispatcher()->cancelAllTouches();
    // The cancels come touch by touch, A before B each time, in the order of claiming.
    EXPECT_EQ(r.take(), (Log{"A:cancelled", "B:cancelled", "A:cancelled", "B:cancelled"}));
    // The claims are gone, so the late releases find nobody to tell.
    h.touchUp(Vec2(5, 5), 0);
    h.touchUp(Vec2(6, 6), 1);
    EXPECT_TRUE(r.take().empty());
}

TEST(EventDispatcher, SyntheticTouchesFromAHandlerArriveNextFrameInDesignPoints) {
    qbtest::Harness h;
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    view->setFrameSize(eng::Size(1080, 1920));  // 1.5 pixels per design point
    Node* target = addNode(h.scene(), "target");
    std::vector<Vec2> began;
    int ended = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, void*) {
        began.push_back(t->getLocation());
        return true;
    };
    l->onTouchEnded = [&](Touch*, void*) {
        // Only the first release replays a tap. Without this test the replayed release would queue
        // another one, and so on in every later frame.
        if (++ended == 1) {
            // A guide replays a tap at frame-buffer pixels from inside the release handler.
            view->handleTouchBegan(0, 540, 1440);
            view->handleTouchEnded(0, 540, 1440);
            EXPECT_EQ(view->pendingTouches(), 2u);
        }
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, target);
    h.tapAt(Vec2(100, 200));
    ASSERT_EQ(began.size(), 1u);
    EXPECT_TRUE(began[0].fuzzyEquals(Vec2(100, 200), 1e-3f));
    EXPECT_EQ(ended, 1);
    // One frame delivers both queued phases. Pixel (540, 1440) becomes x = 540 / 1.5 = 360 and y =
    // 1280 - 1440 / 1.5 = 320, since pixels count down from the top and design points up from the
    // bottom.
    h.frames(1);
    ASSERT_EQ(began.size(), 2u);
    EXPECT_TRUE(began[1].fuzzyEquals(Vec2(360, 320), 1e-3f));
    EXPECT_EQ(ended, 2);
}

TEST(EventDispatcher, CustomEventsByNameInPriorityOrder) {
    qbtest::Harness h;
    std::vector<std::string> log;
    auto* ed = dispatcher();
    ed->addCustomEventListener("event_renderer_recreated",
                               [&](eng::EventCustom*) { log.push_back("default"); });
    auto* early = eng::EventListenerCustom::create("event_renderer_recreated", [&](eng::EventCustom* e) {
        // The payload travels as an untyped pointer, so sender and handler must agree on int. It
        // may be a local because the handlers run before the dispatch call returns.
        log.push_back("early:" + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    ed->addEventListenerWithFixedPriority(early, -1);
    // Declared ahead of the remover, which captures the variable by reference; it is filled in
    // before the event is sent.
    eng::EventListenerCustom* late = nullptr;
    auto* remover = eng::EventListenerCustom::create("event_renderer_recreated", [&](eng::EventCustom*) {
        log.push_back("remover");
        ed->removeEventListener(late);
    });
    ed->addEventListenerWithFixedPriority(remover, 1);
    // Must sort behind the remover for the test to mean anything: it is still registered when the
    // dispatch starts and has to be dropped before its turn.
    late = ed->addCustomEventListener("event_renderer_recreated",
                                      [&](eng::EventCustom*) { log.push_back("late"); });
    ed->addEventListenerWithFixedPriority(
        eng::EventListenerCustom::create("other", [&](eng::EventCustom*) { log.push_back("other"); }), 1);
    int payload = 7;
    ed->dispatchCustomEvent("event_renderer_recreated", &payload);
    EXPECT_EQ(log, (std::vector<std::string>{"early:7", "default", "remover"}));

    log.clear();
    // Removal goes by name and takes every listener of that event, whatever its priority, while
    // the one for the other name stays.
    ed->removeCustomEventListeners("event_renderer_recreated");
    ed->dispatchCustomEvent("event_renderer_recreated", &payload);
    ed->dispatchCustomEvent("other");
    EXPECT_EQ(log, (std::vector<std::string>{"other"}));
}

TEST(GLView, ExactFitMapsFramePixelsToDesignPoints) {
    struct Case {
        eng::Size frame, design;
        Vec2 pixel, point;
    };
    const Case cases[] = {
        {{720, 1280}, {720, 1280}, {0, 0}, {0, 1280}},  // top-left pixel, y flipped
        {{720, 1280}, {720, 1280}, {720, 1280}, {720, 0}},
        {{1080, 1920}, {720, 1280}, {540, 960}, {360, 640}},
        {{720, 1440}, {720, 1280}, {360, 1440}, {360, 0}},  // stretched in y only
        {{1440, 1280}, {720, 1440}, {1440, 0}, {720, 1440}},
    };
    for (const Case& c : cases) {
        eng::GLView* view = eng::GLView::create("quimbo", c.frame);
        ASSERT_NE(view, nullptr);
        view->setDesignResolutionSize(c.design.width, c.design.height);
        // The scale is frame pixels per design point, worked out for each axis alone. In the
        // fourth case it is 1 across and 1440 / 1280 = 1.125 down, so pixel y 1440 lands on 1280 -
        // 1440 / 1.125 = 0.
        EXPECT_FLOAT_EQ(view->getScaleX(), c.frame.width / c.design.width);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.frame.height / c.design.height);
        EXPECT_TRUE(view->frameToDesign(c.pixel).fuzzyEquals(c.point, 1e-3f));
        // Mapping back has to return the starting pixel, so the two directions are checked as
        // inverses.
        EXPECT_TRUE(view->designToFrame(c.point).fuzzyEquals(c.pixel, 1e-3f));
    }
    // A frame with no width is refused with null, so no view exists with a zero scale to divide
    // by.
    EXPECT_EQ(eng::GLView::create("quimbo", eng::Size(0, 100)), nullptr);
    // No harness runs frames here, so the pool is drained by hand to free the views made in the
    // loop.
    eng::AutoreleasePool::instance().clear();
}

}  // namespace
