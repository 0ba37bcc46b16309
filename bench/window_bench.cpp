// CPU per frame of level 1 in a window beside the same frame drawn offscreen, frame for frame in the
// same run: each iteration steps the game once into the window (drawn, presented, its events
// pumped) and once into a 720 x 1280 offscreen renderer. Process CPU time, so the GL driver's
// threads count. Budget: the window's frame within 1.3 times the offscreen one.
//
// Needs a display: scripts/bench runs it under a virtual X server of its own and passes that
// server's process id in QUIMBO_XSERVER_PID, whose CPU per window frame is reported beside.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/composition.h"
#include "core/game_app.h"
#include "eng/audio/audio_engine.h"
#include "eng/io/file_utils.h"
#include "eng/io/key_value_store.h"
#include "eng/platform/host_bridge.h"
#include "eng/render/sdl_renderer.h"
#include "eng/runtime/director.h"
#include "eng/scene/sprite_frame.h"
#include "game_bench_env.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr double kFrame = 1.0 / 60;
constexpr double kBudgetRatio = 1.3;

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// User plus system time of another process from /proc, in seconds; negative when unknown.
double otherProcessCpuSeconds(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    unsigned long user = 0, system = 0;
    if (!(fields >> user >> system)) return -1;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long xServerPid() {
    const char* pid = std::getenv("QUIMBO_XSERVER_PID");
    return pid && *pid ? std::atol(pid) : 0;
}

// A new player's first start (it opens level 1) in a fresh store, with a window of the design size.
class Game {
  public:
    bool open(benchmark::State& state, eng::SdlRenderer::WindowRendering rendering) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            state.SkipWithError("no video: this benchmark needs a display");
            return false;
        }
        videoStarted_ = true;
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::string(driver) == "dummy" || std::string(driver) == "offscreen") {
            state.SkipWithError("no display (the video driver is dummy); scripts/bench gives it one");
            return false;
        }
        window_ =
            SDL_CreateWindow("Quimbo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
        if (!window_) {
            state.SkipWithError("cannot open a window");
            return false;
        }
        windowRenderer_ = eng::SdlRenderer::createForWindow(window_, true, rendering);
        offscreen_ = eng::SdlRenderer::createOffscreen(kWidth, kHeight);
        if (!windowRenderer_ || !offscreen_) {
            state.SkipWithError("no renderer");
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(windowRenderer_->getSdlRenderer(), &info);
        state.SetLabel(std::string("window drawn by SDL's ") + info.name + " renderer");

        if (!env_.open(state, "window-bench")) return false;
        opened_ = true;
        qb::registerGameModules();
        eng::Director* director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::create("quimbo", eng::Size(kWidth, kHeight)));
        app_ = std::make_unique<qb::GameApp>();
        if (!app_->applicationDidFinishLaunching()) {
            state.SkipWithError("the game did not start");
            return false;
        }
        // Past the level's intro, so the frames measured are those of play.
        director->setRenderer(offscreen_.get());
        for (int i = 0; i < 300; ++i) director->step(kFrame);
        director->setRenderer(windowRenderer_.get());
        for (int i = 0; i < 5; ++i) windowFrame();
        return true;
    }

    ~Game() {
        eng::Director::getInstance()->setRenderer(nullptr);
        app_.reset();
        if (opened_) env_.close();
        windowRenderer_.reset();
        offscreen_.reset();
        if (window_) SDL_DestroyWindow(window_);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // One frame as the host runs it in a window: its events, the step, the draw and the present.
    void windowFrame() {
        eng::Director* director = eng::Director::getInstance();
        director->setRenderer(windowRenderer_.get());
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        director->step(kFrame);
    }
    void offscreenFrame() {
        eng::Director* director = eng::Director::getInstance();
        director->setRenderer(offscreen_.get());
        director->step(kFrame);
    }

  private:
    benchsupport::GameBenchEnv env_;
    bool opened_ = false;
    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
    std::unique_ptr<eng::SdlRenderer> windowRenderer_, offscreen_;
    std::unique_ptr<qb::GameApp> app_;
};

void run(benchmark::State& state, eng::SdlRenderer::WindowRendering rendering) {
    Game game;
    if (!game.open(state, rendering)) return;
    const long server = xServerPid();
    double windowCpu = 0, offscreenCpu = 0;
    const double serverBefore = server ? otherProcessCpuSeconds(server) : -1;
    for (auto _ : state) {
        const double t0 = processCpuSeconds();
        game.windowFrame();
        const double t1 = processCpuSeconds();
        game.offscreenFrame();
        const double t2 = processCpuSeconds();
        windowCpu += t1 - t0;
        offscreenCpu += t2 - t1;
        state.SetIterationTime(t1 - t0);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["window_cpu_ms"] = windowCpu / frames * 1e3;
    state.counters["offscreen_cpu_ms"] = offscreenCpu / frames * 1e3;
    state.counters["ratio"] = offscreenCpu > 0 ? windowCpu / offscreenCpu : 0;
    state.counters["budget_ratio"] = kBudgetRatio;
    const double serverAfter = server ? otherProcessCpuSeconds(server) : -1;
    if (serverBefore >= 0 && serverAfter >= 0 && offscreenCpu > 0) {
        // The server copies the window's pixels to its screen: part of what a window costs.
        const double serverCpu = serverAfter - serverBefore;
        state.counters["xserver_cpu_ms"] = serverCpu / frames * 1e3;
        state.counters["ratio_with_xserver"] = (windowCpu + serverCpu) / offscreenCpu;
    }
}

// About three seconds of play. A fixed count, because the benchmark library requires every repetition
// to run as many iterations as the first, and a count it estimates from time can differ under load.
constexpr int kFrames = 180;

// What the game picks by itself (on a CPU rasteriser: SDL's software renderer).
void BM_Level1FrameInAWindowBesideOffscreen(benchmark::State& state) {
    run(state, eng::SdlRenderer::WindowRendering::AUTO);
}
BENCHMARK(BM_Level1FrameInAWindowBesideOffscreen)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

// For comparison only, no budget: SDL's accelerated renderer, whatever its GL driver.
void BM_Level1FrameInAWindowAcceleratedBesideOffscreen(benchmark::State& state) {
    run(state, eng::SdlRenderer::WindowRendering::ACCELERATED);
}
BENCHMARK(BM_Level1FrameInAWindowAcceleratedBesideOffscreen)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

}  // namespace
