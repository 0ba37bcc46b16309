// Building the home scene with every icon bound: its layout, the coins and lives counters, the icon
// columns, the guide overlay and the entry chain's first step scheduled. Budget: below 30 ms
// (median).
#include <benchmark/benchmark.h>

#include "core/current_level.h"
#include "eng/base/ref.h"
#include "eng/runtime/director.h"
#include "eng/scene/scene.h"
#include "game_bench_env.h"
#include "home/scene_home.h"

namespace {

void BM_HomeSceneBuild(benchmark::State& state) {
    benchsupport::GameBenchEnv env;
    if (!env.open(state, "home-bench")) return;
    eng::Director* d = eng::Director::getInstance();
    d->setOpenGLView(eng::GLView::create("quimbo", eng::Size(720, 1280)));
    d->getOpenGLView()->setDesignResolutionSize(720, 1280);
    d->runWithScene(eng::Scene::create());
    qb::setCurrentLevel(125);

    // One scene first, so that the layouts and pictures every home scene reads once are cached.
    eng::RefPtr<qb::SceneHome> warm(qb::SceneHome::createScene());
    warm.reset();
    eng::AutoreleasePool::instance().clear();

    for (auto _ : state) {
        eng::RefPtr<qb::SceneHome> home(qb::SceneHome::createScene());
        benchmark::DoNotOptimize(home.get());
        state.PauseTiming();
        home.reset();
        eng::AutoreleasePool::instance().clear();
        state.ResumeTiming();
    }
    state.counters["budget_ms"] = 30;
    env.close();
}
BENCHMARK(BM_HomeSceneBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
