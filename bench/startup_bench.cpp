// Start-up to the first drawn frame, headless: the whole `quimbo --headless --frames 1` process, and
// GameApp's launch plus one frame inside this process. Budget: below 200 ms.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/composition.h"
#include "core/game_app.h"
#include "eng/audio/audio_engine.h"
#include "eng/io/file_utils.h"
#include "eng/io/key_value_store.h"
#include "eng/platform/host_bridge.h"
#include "eng/runtime/director.h"
#include "eng/scene/sprite_frame.h"

extern char** environ;

namespace {

std::string makeFolder(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void removeFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

// Runs the app once; false when it could not be started or did not exit 0.
bool runApp(const std::string& dataDir) {
    std::vector<std::string> args = {QUIMBO_APP_PATH, "--headless", "--frames", "1", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, QUIMBO_APP_PATH, nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A first launch each time: a fresh data folder.
void BM_ProcessFirstLaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = makeFolder("quimbo-startup-bench");
        state.ResumeTiming();
        if (!runApp(dir)) state.SkipWithError("quimbo --headless --frames 1 failed");
        state.PauseTiming();
        removeFolder(dir);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProcessFirstLaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// An ordinary launch: the store already exists.
void BM_ProcessLaterLaunchToFirstFrame(benchmark::State& state) {
    const std::string dir = makeFolder("quimbo-startup-bench");
    runApp(dir);
    for (auto _ : state) {
        if (!runApp(dir)) state.SkipWithError("quimbo --headless --frames 1 failed");
    }
    removeFolder(dir);
}
BENCHMARK(BM_ProcessLaterLaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// GameApp's launch and the first frame, in this process, each time with a fresh store and caches.
void BM_GameAppLaunchToFirstFrame(benchmark::State& state) {
    eng::AudioEngine::setBackend(std::make_unique<eng::SilentAudioBackend>());
    eng::platform::NullBridge bridge;
    eng::platform::setBridge(&bridge);
    qb::registerGameModules();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = makeFolder("quimbo-startup-bench");
        eng::KeyValueStore::setDataFolder(dir);
        eng::FileUtils::getInstance()->setResourceRoot(QUIMBO_ASSETS_DIR);
        state.ResumeTiming();

        qb::GameApp app;
        app.applicationDidFinishLaunching();
        eng::Director* director = eng::Director::getInstance();
        director->step(director->getAnimationInterval());

        state.PauseTiming();
        eng::Director::destroyInstance();
        eng::SpriteFrameCache::destroyInstance();
        eng::KeyValueStore::destroyInstance();
        eng::FileUtils::destroyInstance();
        removeFolder(dir);
        state.ResumeTiming();
    }
    eng::platform::setBridge(nullptr);
    eng::AudioEngine::end();
}
BENCHMARK(BM_GameAppLaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
