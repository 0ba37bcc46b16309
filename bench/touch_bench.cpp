// A touch (began + ended) dispatched through many scene-graph listeners, every one of which is
// asked: only the bottom-most node claims it. Budget: below 0.1 us a listener (0.1 ms through
// 1,000), whether the listeners only answer or hit-test their nodes: a touch costs a small part of a
// frame even on the busiest screen.
#include <benchmark/benchmark.h>

#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/scene/node.h"
#include "eng/scene/scene.h"

namespace {

using namespace eng;

struct Stage {
    int asked = 0;
    int ended = 0;

    // Ten panels of nodes at mixed z, like popups and rows over a board.
    void build(int listeners, bool hitTest) {
        Director::destroyInstance();
        Director* d = Director::getInstance();
        GLView* view = GLView::create("quimbo", Size(720, 1280));
        view->setDesignResolutionSize(720, 1280);
        d->setOpenGLView(view);
        d->runWithScene(Scene::create());
        EventDispatcher* ed = d->getEventDispatcher();
        const int perPanel = listeners / 10;
        for (int p = 0; p < 10; ++p) {
            Node* panel = Node::create();
            d->getRunningScene()->addChild(panel, p);
            for (int i = 0; i < perPanel; ++i) {
                Node* node = Node::create();
                node->setContentSize(Size(80, 80));
                node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
                bool bottom = p == 0 && i == 0;
                // Everyone but the bottom node sits away from the touch.
                node->setPosition(bottom ? Vec2(360, 640)
                                         : Vec2(40.0f + (i % 8) * 90.0f, 40.0f + (i / 8) * 10.0f));
                panel->addChild(node, i % 3);
                auto* l = EventListenerTouchOneByOne::create();
                l->setSwallowTouches(true);
                if (hitTest) {
                    l->onTouchBegan = [this, node](Touch* t, void*) {
                        ++asked;
                        Vec2 local = node->convertToNodeSpace(t->getLocation());
                        const Size& s = node->getContentSize();
                        return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
                    };
                } else {
                    l->onTouchBegan = [this, bottom](Touch*, void*) {
                        ++asked;
                        return bottom;
                    };
                }
                l->onTouchEnded = [this](Touch*, void*) { ++ended; };
                ed->addEventListenerWithSceneGraphPriority(l, node);
            }
        }
        AutoreleasePool::instance().clear();
    }
};

void run(benchmark::State& state, bool hitTest) {
    const int listeners = static_cast<int>(state.range(0));
    Stage stage;
    stage.build(listeners, hitTest);
    EventDispatcher* ed = Director::getInstance()->getEventDispatcher();
    const Vec2 at(360, 640);
    for (auto _ : state) {
        ed->dispatchTouchBegan(0, at);
        ed->dispatchTouchEnded(0, at);
    }
    if (stage.asked != listeners * static_cast<int>(state.iterations()) ||
        stage.ended != static_cast<int>(state.iterations()))
        state.SkipWithError("the touch did not pass every listener to the bottom one");
    state.counters["listeners"] = listeners;
    state.counters["budget_us"] = 0.1 * listeners;
    Director::destroyInstance();
}

void BM_TouchThroughSceneGraphListeners(benchmark::State& state) { run(state, false); }
void BM_TouchThroughHitTestingListeners(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_TouchThroughSceneGraphListeners)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchThroughHitTestingListeners)->Arg(1000)->Unit(benchmark::kMicrosecond);
