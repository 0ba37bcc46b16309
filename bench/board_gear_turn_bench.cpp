// The end of a turn on a full 150-row board with four gears near the bottom: every part's step of the
// turn's end (the gears' support check and ring turn, the toggles, cannons and counters) and the
// hanging check after it. Budget: below 1 ms (median).
#include <benchmark/benchmark.h>

#include <chrono>

#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "board_bench_env.h"
#include "eng/base/ref.h"
#include "eng/runtime/director.h"
#include "eng/scene/scene.h"
#include "formats/level_table.h"

namespace {

constexpr int kLevelIndex = 0;
constexpr double kBudgetUs = 1000;

// Rows 0..147 in colours 1..3 with two gears of each kind in rows 140 and 144; row 148 and 149 free.
qb::LevelRecord gearBoard() {
    qb::LevelRecord record;
    record.set(qb::kLevelHeaderPlane, 0, qb::kHeaderShots, 99);
    for (int r = 0; r < 148; ++r)
        for (int c = 0; c < 11; ++c)
            record.set(qb::kLevelKindPlane, r, c, static_cast<float>(1 + (c + r) % 3));
    record.set(qb::kLevelKindPlane, 140, 2, 135);
    record.set(qb::kLevelKindPlane, 140, 8, 136);
    record.set(qb::kLevelKindPlane, 144, 2, 136);
    record.set(qb::kLevelKindPlane, 144, 8, 135);
    return record;
}

void BM_TurnEndOnAFullGearBoard(benchmark::State& state) {
    benchsupport::BoardBenchEnv env;
    if (!env.open(state, "gear-turn-bench")) return;
    eng::Director* director = eng::Director::getInstance();
    qb::LevelTable::replaceRecord(kLevelIndex, gearBoard());
    qb::LevelConfig::setCurrentLevel(kLevelIndex + 1);

    eng::RefPtr<qb::BubbleBoardLayer> board;
    board = qb::BubbleBoardLayer::create();
    director->getRunningScene()->addChild(board.get());
    for (eng::Node* child : board->getChildren()) child->stopAllActions();
    board->stopAllActions();
    auto* impl = static_cast<qb::BoardLayerImpl*>(board.get());
    int gears = 0;
    for (int r = 0; r < qb::kGridRows; ++r)
        for (int c = 0; c < qb::kGridColumns; ++c) gears += impl->gears().gearIdAt(r, c) != 0;
    double partsUs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (qb::BoardPart* part : impl->partList()) part->onShot();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (qb::BoardPart* part : impl->partList()) benchmark::DoNotOptimize(part->onTurnEnd(0));
        const auto t1 = std::chrono::steady_clock::now();
        board->requestHangingCheck();
        board->checkFalling();
        partsUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
        state.PauseTiming();
        // Turns come seconds apart: the ring moves end before the next.
        for (int f = 0; f < 90; ++f) director->step(1.0 / 60);
        state.ResumeTiming();
    }
    state.counters["parts_us"] = partsUs / static_cast<double>(state.iterations());
    state.counters["gear_cells"] = gears;
    state.counters["budget_us"] = kBudgetUs;
    board->removeFromParentAndCleanup(true);
    board.reset();
    eng::AutoreleasePool::instance().clear();
    qb::LevelTable::restoreAllRecords();
    env.close();
}
BENCHMARK(BM_TurnEndOnAFullGearBoard)->Unit(benchmark::kMicrosecond)->Iterations(50)->Repetitions(5);

}  // namespace
