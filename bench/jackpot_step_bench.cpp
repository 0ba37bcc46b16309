// One fixed 1/60 s step of the jackpot's physics world with the ball falling among the pegs: 42 pegs,
// the turning obstacles, the slot walls and the moving catcher. Budget: below 0.1 ms (median).
#include <benchmark/benchmark.h>

#include "eng/physics/physics_body.h"
#include "eng/physics/physics_world.h"
#include "eng/runtime/director.h"
#include "eng/scene/scene.h"
#include "events/wheels/layer_jackpot.h"
#include "game_bench_env.h"

namespace {

void BM_JackpotPhysicsStep(benchmark::State& state) {
    benchsupport::GameBenchEnv env;
    if (!env.open(state, "jackpot-bench")) return;
    eng::Director* d = eng::Director::getInstance();
    d->setOpenGLView(eng::GLView::create("quimbo", eng::Size(720, 1280)));
    d->getOpenGLView()->setDesignResolutionSize(720, 1280);
    eng::Scene* scene = qb::LayerJackpot::createScene();
    d->runWithScene(scene);
    d->step(1.0 / 60);
    auto* layer = dynamic_cast<qb::LayerJackpot*>(scene->getChildByName(qb::LayerJackpot::kName));
    eng::PhysicsWorld* world = eng::PhysicsWorld::of(scene);
    if (!layer || !world) {
        state.SkipWithError("no jackpot scene");
        env.close();
        return;
    }
    eng::PhysicsBody* ball = layer->ballBody();
    // Back to the top of the pegs whenever the ball has fallen through them.
    auto toTop = [&] {
        layer->ball()->setPosition(eng::Vec2(65, 110));
        ball->setVelocity(eng::Vec2(40, 0));
        world->step(eng::PhysicsWorld::kTimeStep);
    };
    ball->setGravityEnable(true);
    toTop();
    for (auto _ : state) {
        world->step(eng::PhysicsWorld::kTimeStep);
        if (layer->ball()->getPositionY() < -100) {
            state.PauseTiming();
            toTop();
            state.ResumeTiming();
        }
    }
    state.counters["budget_ms"] = 0.1;
    env.close();
}
BENCHMARK(BM_JackpotPhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
