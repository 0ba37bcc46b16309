// One frame of the board of the largest generated level while a shot flies up through it: the flight
// steps (about 1.2 per frame), the board's watcher and its actions. Budget: below 0.2 ms (median).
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
#include "level/layer_game_ui.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A board past its intro with a shot just launched up its left side, where it flies longest.
qb::BubbleBoardLayer* boardInFlight(eng::Scene* scene) {
    scene->removeAllChildren();
    qb::BubbleBoardLayer* board = qb::BubbleBoardLayer::create();
    scene->addChild(board, 1);
    eng::Director* director = eng::Director::getInstance();
    for (int i = 0; i < 240; ++i) director->step(kFrame);
    board->launchShot(board->getShooterPosition() + eng::Vec2(-120, 400));
    for (int i = 0; i < 7; ++i) director->step(kFrame);
    return board;
}

void BM_BoardFrameDuringAFlight(benchmark::State& state) {
    benchsupport::BoardBenchEnv env;
    if (!env.open(state, "flight-bench")) return;
    qb::LayerGameUI::bottomBubblePoses[0] = eng::Vec2(360, 165);
    qb::LayerGameUI::bottomBubblePoses[1] = eng::Vec2(428, 92);
    qb::LayerGameUI::bottomBubblePoses[2] = eng::Vec2(323, 80);

    const int level = benchsupport::largestLevelIndex();
    qb::LevelConfig::setCurrentLevel(level + 1);
    state.SetLabel("level " + std::to_string(level + 1));

    eng::Scene* scene = env.scene;
    eng::Director* director = eng::Director::getInstance();
    qb::BubbleBoardLayer* board = boardInFlight(scene);
    int frames = 0;
    for (auto _ : state) {
        if (!board->isShotFlying()) {
            // Only frames with the shot in the air count.
            state.PauseTiming();
            board = boardInFlight(scene);
            state.ResumeTiming();
        }
        director->step(kFrame);
        ++frames;
    }
    state.counters["frames"] = frames;

    env.close();
}
BENCHMARK(BM_BoardFrameDuringAFlight)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
