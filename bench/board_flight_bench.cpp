// One frame of the board of the largest generated level while a shot flies up through it: the flight
// steps (about 1.2 per frame), the board's watcher and its actions. Budget: below 0.2 ms (median).
// Beside it, frame for frame in the same run, the floor: the flight's grid work on plain arrays
// (1.2 steps of 24 points a frame, the wall bounce and the touch test against the rows around the
// shot) without nodes or actions; the ratio is what the frame costs over the flight's rules.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "board_bench_env.h"
#include "board_floor.h"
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
constexpr double kBudgetUs = 200;
const eng::Vec2 kAim(-120, 400);

// The flight on plain arrays: a point stepping 24 points at a time, 1.2 steps a frame.
struct PlainFlight {
    benchsupport::PlainBoard grid;
    eng::Vec2 from, at, direction;
    double steps = 0;
    int landed = 0;

    void start(const qb::BubbleBoardLayer& board) {
        grid.copyFrom(board);
        from = at = board.getShooterPosition();
        direction = kAim * (1.0f / kAim.length());
    }
    void frame() {
        for (steps += 1.2; steps >= 1; --steps) {
            if (at.x < 24 || at.x > 696) direction.x = -direction.x;
            at += direction * 24.0f;
            if (grid.touches(at, 48)) {
                landed += grid.snap(at).row;
                at = from;
                direction = kAim * (1.0f / kAim.length());
            }
        }
    }
};

// A board past its intro with a shot just launched up its left side, where it flies longest.
qb::BubbleBoardLayer* boardInFlight(eng::Scene* scene) {
    scene->removeAllChildren();
    qb::BubbleBoardLayer* board = qb::BubbleBoardLayer::create();
    scene->addChild(board, 1);
    eng::Director* director = eng::Director::getInstance();
    for (int i = 0; i < 240; ++i) director->step(kFrame);
    board->launchShot(board->getShooterPosition() + kAim);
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
    PlainFlight floor;
    qb::LevelConfig::setCurrentLevel(level + 1);
    state.SetLabel("level " + std::to_string(level + 1));

    eng::Scene* scene = env.scene;
    eng::Director* director = eng::Director::getInstance();
    qb::BubbleBoardLayer* board = boardInFlight(scene);
    floor.start(*board);
    int frames = 0;
    double frameUs = 0, floorUs = 0;
    for (auto _ : state) {
        // Only frames with the shot in the air count.
        if (!board->isShotFlying()) board = boardInFlight(scene);
        const auto t0 = std::chrono::steady_clock::now();
        director->step(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        floor.frame();
        const auto t2 = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
        frameUs += us;
        floorUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
        state.SetIterationTime(us * 1e-6);
        ++frames;
    }
    state.counters["frames"] = frames;
    state.counters["floor_us"] = floorUs / frames;
    state.counters["ratio"] = floorUs > 0 ? frameUs / floorUs : 0;
    state.counters["budget_us"] = kBudgetUs;
    benchmark::DoNotOptimize(floor.landed);

    env.close();
}
BENCHMARK(BM_BoardFrameDuringAFlight)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
