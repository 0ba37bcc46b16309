// One frame of actions: 10,000 nodes, each running a move, a scale or a sequence of parts.
// Budget: below 2 ms a step.
#include <benchmark/benchmark.h>

#include "eng/action/actions.h"
#include "eng/base/ref.h"
#include "eng/runtime/director.h"
#include "eng/scene/node.h"
#include "eng/scene/scene.h"

namespace {

using namespace eng;

// Replaces the whole Director, so no actions of an earlier run are left to be stepped or counted.
// The callbacks pointer is kept inside running actions and must stay valid until the Director is
// destroyed.
void buildStage(int nodes, int* callbacks) {
    Director::destroyInstance();
    Director* d = Director::getInstance();
    GLView* view = GLView::create("quimbo", Size(720, 1280));
    view->setDesignResolutionSize(720, 1280);
    d->setOpenGLView(view);
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    for (int i = 0; i < nodes; ++i) {
        Node* node = Node::create();
        // Fills rows of 720 one point apart: node 1000 sits at (280, 1).
        node->setPosition(static_cast<float>(i % 720), static_cast<float>(i / 720));
        scene->addChild(node);
        // Each kind loops so every node keeps a running action for the whole measurement.
        switch (i % 4) {
            case 0: {
                auto* move = MoveBy::create(0.5, Vec2(20, 10));
                // The reversed move takes back the (20, 10), so a node ends each one-second loop
                // where it began instead of drifting away.
                node->runAction(RepeatForever::create(Sequence::create(move, move->reverse())));
                break;
            }
            case 1:
                node->runAction(RepeatForever::create(
                    Sequence::create(ScaleTo::create(0.3, 1.2f), ScaleTo::create(0.3, 1.0f))));
                break;
            case 2:
                // One loop lasts 0.1 + 0.2 + 0.2 + 0.1 = 0.6 s and counts one callback; the x
                // offset of 5 and the fade to 128 are both undone by its end.
                node->runAction(RepeatForever::create(
                    Sequence::create(DelayTime::create(0.1), CallFunc::create([callbacks] { ++*callbacks; }),
                                     Spawn::create(MoveBy::create(0.2, Vec2(5, 0)), FadeTo::create(0.2, 128)),
                                     MoveBy::create(0.2, Vec2(-5, 0)), FadeTo::create(0.1, 255))));
                break;
            default:
                node->runAction(RepeatForever::create(EaseSineInOut::create(RotateBy::create(0.7, 90))));
                break;
        }
    }
    // Empties the pool here so that this cost stays out of the timed loop.
    AutoreleasePool::instance().clear();
}

void BM_StepTenThousandActions(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    int callbacks = 0;
    buildStage(nodes, &callbacks);
    // Fetched only after buildStage, which replaces the Director.
    ActionManager* actions = Director::getInstance()->getActionManager();
    for (auto _ : state) {
        // Steps the action manager alone, not a whole Director frame.
        actions->update(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
    // Has to be read before the Director is destroyed below.
    state.counters["actions"] = static_cast<double>(actions->getNumberOfRunningActions());
    state.counters["budget_ms"] = 2;
    benchmark::DoNotOptimize(callbacks);
    Director::destroyInstance();
}
// 10000 nodes give 2500 of each of the four kinds.
BENCHMARK(BM_StepTenThousandActions)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
