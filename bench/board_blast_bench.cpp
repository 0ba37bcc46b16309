// Booster shots resolved on a full 150-row board: a red booster's bomb blast, and the four boosters'
// combination with its ten-row band (which goes off 1.3 s after the landing; the frame that runs it
// is timed with the landing, less the frame before it). The snap and the resolution run from an
// action, as the landing move runs them in play. Every cell's look, pop, score and flash is
// scheduled as the game does.
// Budget: below 200 us each (median).
#include <benchmark/benchmark.h>

#include <chrono>

#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "board_bench_env.h"
#include "eng/action/actions.h"
#include "eng/base/ref.h"
#include "eng/runtime/director.h"
#include "eng/scene/scene.h"
#include "formats/level_table.h"

namespace {

constexpr int kLevelIndex = 0;
constexpr double kBudgetUs = 200;
constexpr int kLandingColumn = 5;
constexpr double kFrame = 1.0 / 60;
constexpr double kBandDelay = 1.3;  // the band goes off this long after the landing
constexpr double kIntroSeconds = 10;

// Rows 0..148 in colours 1..4; row 149 is free for the shot.
qb::LevelRecord fullBoard() {
    qb::LevelRecord record;
    record.set(qb::kLevelHeaderPlane, 0, qb::kHeaderShots, 99);
    for (int r = 0; r < 149; ++r)
        for (int c = 0; c < 11; ++c)
            record.set(qb::kLevelKindPlane, r, c, static_cast<float>(1 + (c + r) % 4));
    return record;
}

enum class Shot { kBomb, kAllFour };

void runBoosterShot(benchmark::State& state, Shot kind) {
    benchsupport::BoardBenchEnv env;
    if (!env.open(state, "blast-bench")) return;
    eng::Director* director = eng::Director::getInstance();
    qb::LevelTable::replaceRecord(kLevelIndex, fullBoard());
    qb::LevelConfig::setCurrentLevel(kLevelIndex + 1);
    double landingUs = 0, snapUs = 0, bandUs = 0;
    int popped = 0;
    for (auto _ : state) {
        eng::RefPtr<qb::BubbleBoardLayer> board(qb::BubbleBoardLayer::create());
        director->getRunningScene()->addChild(board.get());
        // A shot lands after the intro: the board has settled, the shooter is ready.
        for (double at = 0; at < kIntroSeconds; at += kFrame) director->step(kFrame);
        if (kind == Shot::kBomb) {
            board->armRedBooster();
        } else {
            board->armAllBoosters();
        }
        qb::Bubble* shot = qb::Bubble::initWithType(board->getCurrentBubble()->getType());
        shot->setPosition(board->cellToPosition(149, kLandingColumn));
        board->addChild(shot, 2);
        const int before = board->bubbleCount();

        double snap = 0, resolveUs = 0;
        // As in play, the shot lands and resolves from an action while the actions step.
        board->runAction(eng::CallFunc::create([&] {
            const auto t0 = std::chrono::steady_clock::now();
            board->snapToGrid(shot, true, false);
            shot->stopAllActions();  // the landing move would resolve again; this resolves now
            const auto ts = std::chrono::steady_clock::now();
            board->resolveLandedShot(shot);
            snap = std::chrono::duration<double, std::micro>(ts - t0).count();
            resolveUs =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - ts).count();
        }));
        director->step(kFrame);
        double us = snap + resolveUs;
        snapUs += snap;
        landingUs += us;
        if (kind == Shot::kAllFour) {
            // Frame by frame until the band takes its cells; the band costs what its frame adds to the
            // frame before.
            const int waiting = board->bubbleCount();
            double previous = 0;
            for (double at = 0; at < 2 * kBandDelay; at += kFrame) {
                const auto f0 = std::chrono::steady_clock::now();
                director->step(kFrame);
                const double frame =
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - f0).count();
                if (board->bubbleCount() < waiting) {
                    bandUs += frame - previous;
                    us += frame - previous;
                    break;
                }
                previous = frame;
            }
        }
        state.SetIterationTime(us * 1e-6);
        popped += before + 1 - board->bubbleCount();
        board->removeFromParentAndCleanup(true);
        board.reset();
        eng::AutoreleasePool::instance().clear();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["landing_us"] = landingUs / n;
    state.counters["snap_us"] = snapUs / n;
    state.counters["band_frame_us"] = bandUs / n;
    state.counters["cells_taken"] = static_cast<double>(popped) / n;
    state.counters["budget_us"] = kBudgetUs;
    qb::LevelTable::restoreAllRecords();
    env.close();
}

void BM_BombBlastOnAFullBoard(benchmark::State& state) { runBoosterShot(state, Shot::kBomb); }
void BM_FourBoosterCombinationOnAFullBoard(benchmark::State& state) { runBoosterShot(state, Shot::kAllFour); }

BENCHMARK(BM_BombBlastOnAFullBoard)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(30)
    ->Repetitions(5);
BENCHMARK(BM_FourBoosterCombinationOnAFullBoard)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(30)
    ->Repetitions(5);

}  // namespace
