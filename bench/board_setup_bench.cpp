// Setting up the board of the largest generated level: the board's init with its level state and the
// build of every bubble, its specials, targets and intro. Budget: below 5 ms (median).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "board_bench_env.h"
#include "eng/audio/audio_engine.h"
#include "eng/base/ref.h"
#include "eng/io/file_utils.h"
#include "eng/io/key_value_store.h"
#include "eng/platform/host_bridge.h"
#include "eng/runtime/director.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite_frame.h"
#include "formats/level_table.h"

namespace {

void BM_BoardSetupOfTheLargestLevel(benchmark::State& state) {
    benchsupport::BoardBenchEnv env;
    if (!env.open(state, "board-bench")) return;

    int bubbles = 0;
    const int level = benchsupport::largestLevelIndex(&bubbles);
    qb::LevelConfig::setCurrentLevel(level + 1);
    state.SetLabel("level " + std::to_string(level + 1) + ", " + std::to_string(bubbles) + " bubbles");

    // One board first, so that the files every board reads once are in the caches.
    eng::RefPtr<qb::BubbleBoardLayer> warm(qb::BubbleBoardLayer::create());
    warm.reset();
    eng::AutoreleasePool::instance().clear();

    for (auto _ : state) {
        eng::RefPtr<qb::BubbleBoardLayer> board(qb::BubbleBoardLayer::create());
        benchmark::DoNotOptimize(board.get());
        state.PauseTiming();
        board.reset();
        eng::AutoreleasePool::instance().clear();
        state.ResumeTiming();
    }
    state.counters["budget_ms"] = 5;

    env.close();
}
BENCHMARK(BM_BoardSetupOfTheLargestLevel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
