// Setting up the board of the largest generated level: the board's init with its level state and the
// build of every bubble, its specials, targets and intro. Budget: below 5 ms (median).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/bubble_board_layer.h"
#include "board/level_config.h"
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

// The level whose layout holds the most bubbles.
int largestLevelIndex(int* bubbles) {
    int best = 0, bestCount = -1;
    for (int level = 0; level < qb::kLevelCount; ++level) {
        int count = 0;
        for (int row = 0; row < qb::kLevelRows; ++row) {
            for (int column = 0; column < qb::kLevelColumns; ++column) {
                count += qb::LevelTable::cell(level, qb::kLevelKindPlane, row, column) != 0;
            }
        }
        if (count > bestCount) {
            best = level;
            bestCount = count;
        }
    }
    *bubbles = bestCount;
    return best;
}

void BM_BoardSetupOfTheLargestLevel(benchmark::State& state) {
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/quimbo-board-bench-XXXXXX";
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    eng::AudioEngine::setBackend(std::make_unique<eng::SilentAudioBackend>());
    eng::platform::NullBridge bridge;
    eng::platform::setBridge(&bridge);
    eng::KeyValueStore::setDataFolder(dir);
    eng::FileUtils::getInstance()->setResourceRoot(QUIMBO_ASSETS_DIR);
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(eng::GLView::create("quimbo", eng::Size(720, 1280)));
    director->getOpenGLView()->setDesignResolutionSize(720, 1280);
    director->runWithScene(eng::Scene::create());
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_by_underflow.plist");
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_ice_cli.plist");

    int bubbles = 0;
    const int level = largestLevelIndex(&bubbles);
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

    eng::Director::destroyInstance();
    eng::SpriteFrameCache::destroyInstance();
    eng::KeyValueStore::destroyInstance();
    eng::FileUtils::destroyInstance();
    eng::platform::setBridge(nullptr);
    eng::AudioEngine::end();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_BoardSetupOfTheLargestLevel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
