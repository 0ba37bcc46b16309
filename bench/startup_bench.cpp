// Start-up to the first drawn frame, headless: the whole `quimbo --headless --frames 1` process, and
// GameApp's launch plus one frame inside this process. Budget: below 200 ms. Beside each process
// run, in the same run, the floor: `quimbo --help`, the same program with the same libraries
// loaded, which prints its usage and exits at once; the ratio is what the start-up adds to it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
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

constexpr double kBudgetMs = 200;

std::string makeFolder(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void removeFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

// Runs the app with these flags, its standard output dropped; false when it could not be started or
// did not exit 0.
bool runAppWith(std::vector<std::string> args) {
    args.insert(args.begin(), QUIMBO_APP_PATH);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, QUIMBO_APP_PATH, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runApp(const std::string& dataDir) {
    return runAppWith({"--headless", "--frames", "1", "--data-dir", dataDir});
}

// The floor: the same process exiting at once.
bool runFloor() { return runAppWith({"--help"}); }

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Times one launch (the iteration's time) and one floor run beside it.
void launchBesideFloor(benchmark::State& state, const std::string& dataDir, double& appMs, double& floorMs) {
    auto t0 = std::chrono::steady_clock::now();
    if (!runApp(dataDir)) state.SkipWithError("quimbo --headless --frames 1 failed");
    const double app = msSince(t0);
    t0 = std::chrono::steady_clock::now();
    if (!runFloor()) state.SkipWithError("quimbo --help failed");
    floorMs += msSince(t0);
    appMs += app;
    state.SetIterationTime(app / 1e3);
}

void reportBesideFloor(benchmark::State& state, double appMs, double floorMs) {
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorMs / n;
    state.counters["ratio"] = floorMs > 0 ? appMs / floorMs : 0;
    state.counters["budget_ms"] = kBudgetMs;
}

// A first launch each time: a fresh data folder.
void BM_ProcessFirstLaunchToFirstFrame(benchmark::State& state) {
    double appMs = 0, floorMs = 0;
    for (auto _ : state) {
        const std::string dir = makeFolder("quimbo-startup-bench");
        launchBesideFloor(state, dir, appMs, floorMs);
        removeFolder(dir);
    }
    reportBesideFloor(state, appMs, floorMs);
}
// A fixed count of launches: every repetition must run as many as the first.
BENCHMARK(BM_ProcessFirstLaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// An ordinary launch: the store already exists.
void BM_ProcessLaterLaunchToFirstFrame(benchmark::State& state) {
    const std::string dir = makeFolder("quimbo-startup-bench");
    runApp(dir);
    double appMs = 0, floorMs = 0;
    for (auto _ : state) launchBesideFloor(state, dir, appMs, floorMs);
    reportBesideFloor(state, appMs, floorMs);
    removeFolder(dir);
}
BENCHMARK(BM_ProcessLaterLaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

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
    state.counters["budget_ms"] = kBudgetMs;  // a part of the process's start-up
}
BENCHMARK(BM_GameAppLaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
