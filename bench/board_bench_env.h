// What every board benchmark sets up first: a silent, headless game with a fresh store folder, the
// built assets, a 720 x 1280 view, a running scene and the two sprite sheets.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "eng/audio/audio_engine.h"
#include "eng/io/file_utils.h"
#include "eng/io/key_value_store.h"
#include "eng/platform/host_bridge.h"
#include "eng/runtime/director.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite_frame.h"
#include "formats/level_table.h"
#include "game_bench_env.h"

namespace benchsupport {

struct BoardBenchEnv {
    GameBenchEnv game;
    eng::Scene* scene = nullptr;

    // False (and the benchmark skipped) when no temporary folder can be made.
    bool open(benchmark::State& state, const std::string& name) {
        if (!game.open(state, name)) return false;
        eng::Director* director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::create("quimbo", eng::Size(720, 1280)));
        director->getOpenGLView()->setDesignResolutionSize(720, 1280);
        scene = eng::Scene::create();
        director->runWithScene(scene);
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_by_underflow.plist");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_ice_cli.plist");
        return true;
    }

    // Tears the game down again and removes the store folder.
    void close() { game.close(); }
};

// The generated level whose layout holds the most bubbles (0-based index); its count in *bubbles.
inline int largestLevelIndex(int* bubbles = nullptr) {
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
    if (bubbles) *bubbles = bestCount;
    return best;
}

}  // namespace benchsupport
