// One shot resolved on a full 150-row board: the snap into its cell with the group search, the clear
// of the group of three it makes, the specials' look-around and the hanging check over the whole
// board. Budget: below 35 us (median). Beside it, in the same run, the floor: the same shot's grid
// work on plain arrays (snap search, group search and clear, ripple offsets, hanging check) without
// nodes, actions or sounds; the ratio is what those cost over the rules themselves.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "board_bench_env.h"
#include "board_floor.h"
#include "eng/action/actions.h"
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

constexpr int kLevelIndex = 0;
constexpr int kPairColour = 4;
constexpr double kBudgetUs = 35;

// Rows 0..147 in colours 1..3; row 148 holds pairs of colour 4 split by colour 3; row 149 is free for
// the shots. A shot of colour 4 under a pair makes a group of exactly three.
qb::LevelRecord fullBoard() {
    qb::LevelRecord record;
    record.set(qb::kLevelHeaderPlane, 0, qb::kHeaderShots, 99);
    for (int r = 0; r < 148; ++r)
        for (int c = 0; c < 11; ++c)
            record.set(qb::kLevelKindPlane, r, c, static_cast<float>(1 + (c + r) % 3));
    for (int c = 0; c < 11; ++c) record.set(qb::kLevelKindPlane, 148, c, c % 3 == 2 ? 3.0f : kPairColour);
    return record;
}

// A free cell of row 149 whose two upper neighbours are both of the pair colour; (-1, -1) if none.
qb::GridCell pairSlot(const qb::BubbleBoardLayer& board) {
    for (int c = 0; c < qb::kGridColumns; ++c) {
        if (board.bubbleAt(149, c)) continue;
        int hits = 0;
        for (const qb::GridCell& n : qb::neighbourCells(149, c, board.rowSignFlag(149))) {
            const qb::Bubble* b = board.bubbleAt(n.row, n.column);
            hits += n.row == 148 && b && b->getType() == kPairColour;
        }
        if (hits == 2) return {149, c};
    }
    return {};
}

void BM_OneShotResolvedOnAFullBoard(benchmark::State& state) {
    benchsupport::BoardBenchEnv env;
    if (!env.open(state, "resolve-bench")) return;
    eng::Director* director = eng::Director::getInstance();
    qb::LevelTable::replaceRecord(kLevelIndex, fullBoard());
    qb::LevelConfig::setCurrentLevel(kLevelIndex + 1);

    eng::RefPtr<qb::BubbleBoardLayer> board;
    int popped = 0;
    double snapUs = 0, resolveUs = 0, dropUs = 0;  // the three steps, for the report
    double floorUs = 0;
    benchsupport::PlainBoard floor;
    double floorCheck = 0;
    for (auto _ : state) {
        state.PauseTiming();
        qb::GridCell slot = board ? pairSlot(*board) : qb::GridCell{};
        if (!slot.isValid()) {
            if (board) board->removeFromParentAndCleanup(true);
            board.reset();
            eng::AutoreleasePool::instance().clear();
            board = qb::BubbleBoardLayer::create();
            director->getRunningScene()->addChild(board.get());
            // A shot is resolved long after the intro: its slides are over by then.
            for (eng::Node* child : board->getChildren()) child->stopAllActions();
            board->stopAllActions();
            slot = pairSlot(*board);
        }
        qb::Bubble* shot = qb::Bubble::initWithType(kPairColour);
        shot->setPosition(board->cellToPosition(slot.row, slot.column));
        board->addChild(shot, 2);
        const int before = board->bubbleCount();
        floor.copyFrom(*board);
        {
            // The same shot on plain arrays.
            const auto f0 = std::chrono::steady_clock::now();
            const qb::GridCell cell = floor.snap(board->cellToPosition(slot.row, slot.column));
            if (cell.isValid()) {
                floor.put(cell.row, cell.column, kPairColour);
                floorCheck += floor.rippleOffsets(cell.row, cell.column).x;
                floorCheck += floor.popGroup(cell.row, cell.column);
                floorCheck += floor.dropLoose();
            }
            const auto f1 = std::chrono::steady_clock::now();
            floorUs += std::chrono::duration<double, std::micro>(f1 - f0).count();
        }
        state.ResumeTiming();

        // As in play, the shot lands and resolves from an action while the actions step; the
        // frame's own work is not the shot's.
        double shotUs = 0;
        board->runAction(eng::CallFunc::create([&] {
            const auto t0 = std::chrono::steady_clock::now();
            board->snapToGrid(shot, true, false);
            shot->stopAllActions();  // the landing move would resolve again; this resolves now
            const auto t1 = std::chrono::steady_clock::now();
            board->resolveLandedShot(shot);
            const auto t2 = std::chrono::steady_clock::now();
            board->requestHangingCheck();
            board->checkFalling();
            const auto t3 = std::chrono::steady_clock::now();
            snapUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
            resolveUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
            dropUs += std::chrono::duration<double, std::micro>(t3 - t2).count();
            shotUs = std::chrono::duration<double, std::micro>(t3 - t0).count();
        }));
        director->step(1.0 / 60);
        state.SetIterationTime(shotUs * 1e-6);

        state.PauseTiming();
        popped += before + 1 - board->bubbleCount();
        // Shots come seconds apart: the pops, labels and ripples of this one finish before the next.
        for (int f = 0; f < 120; ++f) director->step(1.0 / 60);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["snap_us"] = snapUs / n;
    state.counters["resolve_us"] = resolveUs / n;
    state.counters["drop_us"] = dropUs / n;
    state.counters["popped_per_shot"] = static_cast<double>(popped) / static_cast<double>(state.iterations());
    state.counters["floor_us"] = floorUs / n;
    state.counters["ratio"] = floorUs > 0 ? (snapUs + resolveUs + dropUs) / floorUs : 0;
    state.counters["budget_us"] = kBudgetUs;
    benchmark::DoNotOptimize(floorCheck);
    if (board) board->removeFromParentAndCleanup(true);
    board.reset();
    eng::AutoreleasePool::instance().clear();
    qb::LevelTable::restoreAllRecords();
    env.close();
}
BENCHMARK(BM_OneShotResolvedOnAFullBoard)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100)
    ->Repetitions(5);

}  // namespace
