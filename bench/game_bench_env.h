// A silent, headless game for a benchmark: a fresh store folder, the built assets, the null host
// bridge; close() tears the engine's singletons down again and removes the folder.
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
#include "eng/scene/sprite_frame.h"

namespace benchsupport {

struct GameBenchEnv {
    eng::platform::NullBridge bridge;
    std::string dir;

    // False (and the benchmark skipped) when no temporary folder can be made.
    bool open(benchmark::State& state, const std::string& name) {
        const char* tmp = std::getenv("TMPDIR");
        dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/quimbo-" + name + "-XXXXXX";
        if (!mkdtemp(dir.data())) {
            dir.clear();
            state.SkipWithError("no temporary folder");
            return false;
        }
        eng::AudioEngine::setBackend(std::make_unique<eng::SilentAudioBackend>());
        eng::platform::setBridge(&bridge);
        eng::KeyValueStore::setDataFolder(dir);
        eng::FileUtils::getInstance()->setResourceRoot(QUIMBO_ASSETS_DIR);
        return true;
    }

    void close() {
        eng::Director::destroyInstance();
        eng::SpriteFrameCache::destroyInstance();
        eng::KeyValueStore::destroyInstance();
        eng::FileUtils::destroyInstance();
        eng::platform::setBridge(nullptr);
        eng::AudioEngine::end();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
        dir.clear();
    }
};

}  // namespace benchsupport
