// The desktop host: flags, store, assets and bridge set-up, the window with its input, and the
// frame loop; headless runs step the same loop without a window.
#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

#include "app/composition.h"
#include "app/host_input.h"
#include "core/desktop_bridge.h"
#include "core/game_app.h"
#include "core/host_options.h"
#include "core/host_script.h"
#include "core/text_fit_log.h"
#include "eng/audio/audio_engine.h"
#include "eng/audio/sdl_mixer_backend.h"
#include "eng/io/clock.h"
#include "eng/io/file_utils.h"
#include "eng/io/key_value_store.h"
#include "eng/platform/host_bridge.h"
#include "eng/render/sdl_renderer.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "formats/level_record.h"

#ifndef QUIMBO_DEFAULT_ASSETS
// Used when the build defines no path; being relative, it is looked up from the working directory.
#define QUIMBO_DEFAULT_ASSETS "assets"
#endif

namespace {

// Kept in step with `parseFlags` by hand. The level range is typed out here, while the parser
// checks against `qb::kLevelCount`.
constexpr const char* kUsage =
    "usage: quimbo [flags]\n"
    "  --headless            no window: step the frames only\n"
    "  --frames N            run N frames, then quit\n"
    "  --screenshot FILE     write the last frame as a PNG of the design size\n"
    "  --script FILE         timed taps, drags, touches, back keys and screenshots (see the README)\n"
    "  --tall                720 x 1440 design instead of 720 x 1280\n"
    "  --lang N              language index 0..29 (default: from the locale)\n"
    "  --level N             start at level N (1..2080)\n"
    "  --data-dir DIR        where the store and logs live\n"
    "  --assets DIR          the resource root (default: the build's assets)\n"
    "  --sandbox-ads         rewarded videos are reported watched after a second\n"
    "  --sandbox-store       purchases are reported bought after a second\n"
    "  --analytics-log       analytics events go to analytics.jsonl in the data folder\n"
    "  --text-fit-log FILE   every text given to a label is appended to FILE (for tools/textfit)\n"
    "  --scale F             window size = design size x F\n"
    "  --renderer auto|software|accelerated  how the window is drawn (default: auto)\n"
    "  --clock \"YYYY-MM-DD HH:MM:SS\"  a fixed local clock that advances with the frames\n"
    "  --seed N              seed of the random generator (default: from the clock)\n"
    "  --stop-at-frame N     before frame N the process stops itself (SIGSTOP) for a test to kill\n";

// Longest frame time passed on, so a stall (a dragged window) does not leap the game ahead.
constexpr double kMaxFrameSeconds = 0.25;

// Returns 2, the exit code for bad flags and unusable files or folders; a window, game or
// screenshot that fails gives 1 instead.
int fail(const std::string& message) {
    std::fprintf(stderr, "quimbo: %s\n", message.c_str());
    return 2;
}

// Accepts the text only if the whole of it is a number: "12x" stops at the x and fails. The empty
// text needs its own test, since strtol ends on its terminator just as a good number does. `errno`
// is cleared first because strtol sets it on overflow but never resets it. `out` is written even
// on failure.
bool parseInt(const std::string& text, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && errno == 0;
}

// The finite test turns away "inf", "nan" and numbers too large for a float, so `errno` is not
// needed here.
bool parseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(out);
}

// --renderer: how the window is drawn; only the window's set-up reads it.
eng::SdlRenderer::WindowRendering windowRendering = eng::SdlRenderer::WindowRendering::AUTO;

// --text-fit-log: where the texts given to labels are written, one a line (tools/textfit reads them).
std::string textFitLog;

// Parses the command line into options; returns an exit code >= 0 when the run should stop here.
int parseFlags(int argc, char** argv, qb::HostOptions& o, bool& scaleGiven) {
    scaleGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Takes the next argument as the flag's value and moves `i` past it, so the loop does not
        // read it as a flag. It does not look at what it takes: in "--frames --headless" the
        // second word becomes the value, and `parseInt` then rejects it.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        long n = 0;
        if (flag == "--help" || flag == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--tall") {
            o.tall = true;
        } else if (flag == "--sandbox-ads") {
            o.sandboxAds = true;
        } else if (flag == "--sandbox-store") {
            o.sandboxStore = true;
        } else if (flag == "--analytics-log") {
            o.analyticsLog = true;
        } else if (flag == "--frames") {
            // The upper bound keeps the cast to int exact. Negative counts are refused because a
            // negative `frames` means "no limit" to the check below and to the frame loop.
            if (!value(v) || !parseInt(v, n) || n < 0 || n > 100000000)
                return fail("--frames needs a count, 0 or more");
            o.frames = static_cast<int>(n);
        } else if (flag == "--lang") {
            if (!value(v) || !parseInt(v, n) || n < 0 || n > 29)
                return fail("--lang needs a language index 0..29");
            o.lang = static_cast<int>(n);
        } else if (flag == "--level") {
            if (!value(v) || !parseInt(v, n) || n < 1 || n > qb::kLevelCount)
                return fail("--level needs a level number 1.." + std::to_string(qb::kLevelCount));
            o.level = static_cast<int>(n);
        } else if (flag == "--seed") {
            // Every long is a valid seed, 0 and negatives included, so no value is left to mean
            // "not given"; `hasSeed` carries that instead.
            if (!value(v) || !parseInt(v, n)) return fail("--seed needs a whole number");
            o.seed = n;
            o.hasSeed = true;
        } else if (flag == "--stop-at-frame") {
            if (!value(v) || !parseInt(v, n) || n < 0 || n > 100000000)
                return fail("--stop-at-frame needs a frame number, 0 or more");
            o.stopAtFrame = static_cast<int>(n);
        } else if (flag == "--scale") {
            float f = 0;
            if (!value(v) || !parseFloat(v, f) || f < 0.1f || f > 4.0f)
                return fail("--scale needs a factor from 0.1 to 4");
            o.scale = f;
            // Tells `Window::open` to keep this factor rather than fit the window to the screen.
            scaleGiven = true;
        } else if (flag == "--renderer") {
            if (!value(v) || !eng::SdlRenderer::parseWindowRendering(v, windowRendering))
                return fail("--renderer needs auto, software or accelerated");
        } else if (flag == "--clock") {
            eng::clock::LocalDate d;
            // The parsed date is thrown away: this only checks the text, which `main` parses again
            // when it sets the clock.
            if (!value(v) || !eng::clock::parseLocal(v.c_str(), d)) {
                return fail("--clock needs a local time \"YYYY-MM-DD HH:MM:SS\"");
            }
            o.clock = v;
        } else if (flag == "--screenshot") {
            // An empty name is refused because later code reads an empty string as "flag not
            // given". The script, folder and text log flags follow the same rule.
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (flag == "--text-fit-log") {
            if (!value(textFitLog) || textFitLog.empty()) return fail("--text-fit-log needs a file name");
        } else if (flag == "--script") {
            if (!value(o.script) || o.script.empty()) return fail("--script needs a file name");
        } else if (flag == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (flag == "--assets") {
            if (!value(o.assetsDir) || o.assetsDir.empty()) return fail("--assets needs a folder");
        } else {
            std::fputs(kUsage, stderr);
            return fail("unknown flag " + flag);
        }
    }
    // Checked after the loop, so the order of the flags does not matter. `--frames 0` passes, as 0
    // is a real limit.
    if (o.headless && o.frames < 0 && o.script.empty()) {
        return fail("--headless needs --frames N or --script FILE (it would never end)");
    }
    // Negative means carry on; 0 is already taken by `--help`, which ends the run successfully.
    return -1;
}

// Pictures of the scene at the design size, drawn offscreen whatever draws the window.
class Screenshots {
  public:
    // Draws the current scene once more into an offscreen renderer and saves that. The renderer is
    // kept between calls and made again only when the design size differs. False means that no
    // renderer could be made or the file was not written.
    bool take(const std::string& file) {
        eng::Director* director = eng::Director::getInstance();
        const eng::Size design = director->getVisibleSize();
        const int w = static_cast<int>(std::lround(design.width)),
                  h = static_cast<int>(std::lround(design.height));
        if (!renderer_ || renderer_->getOutputWidth() != w || renderer_->getOutputHeight() != h) {
            renderer_ = eng::SdlRenderer::createOffscreen(w, h);
            if (!renderer_) return false;
        }
        // The director is lent the offscreen renderer for one draw and gets its former one back
        // before the save, so a failed save cannot leave the window without its renderer.
        eng::Renderer* previous = director->getRenderer();
        director->setRenderer(renderer_.get());
        director->drawScene();
        director->setRenderer(previous);
        if (!renderer_->savePng(file)) return false;
        std::fprintf(stderr, "quimbo: wrote %s (%d x %d)\n", file.c_str(), w, h);
        return true;
    }

  private:
    std::unique_ptr<eng::SdlRenderer> renderer_;
};

// The window, its renderer and the mapping of its input to the engine.
class Window {
  public:
    // Goes in reverse order of `open`: the renderer draws into the window and so must go first.
    // Each step is guarded, because `open` may have stopped half way.
    ~Window() {
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool open(const eng::Size& design, float scale, bool scaleGiven) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "quimbo: cannot open a window: %s (try --headless)\n", SDL_GetError());
            return false;
        }
        // Set straight after the subsystems start, so that the destructor shuts them down even if
        // the window itself cannot be made.
        started_ = true;
        if (!scaleGiven) {
            // Fit a tall phone screen on the desktop unless the size was asked for.
            SDL_Rect usable;
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
                // Takes 95% of the usable height, rounds the scale down to a step of 0.05 and
                // keeps it between 0.25 and 1. With 1040 usable and a design of 1280: 988 / 1280 =
                // 0.77, times 20 is 15.4, floored to 15, giving 0.75 and a window of 540 x 960. If
                // the display cannot be asked, the scale passed in stands.
                scale = std::min(1.0f,
                                 std::floor(static_cast<float>(usable.h) * 0.95f / design.height * 20) / 20);
                scale = std::max(scale, 0.25f);
            }
        }
        const int w = static_cast<int>(std::lround(design.width * scale));
        const int h = static_cast<int>(std::lround(design.height * scale));
        window_ = SDL_CreateWindow("Quimbo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) {
            std::fprintf(stderr, "quimbo: cannot open a window: %s (try --headless)\n", SDL_GetError());
            return false;
        }
        renderer_ = eng::SdlRenderer::createForWindow(window_, true, windowRendering);
        if (!renderer_) return false;
        eng::Director* director = eng::Director::getInstance();
        director->setOpenGLView(
            eng::GLView::create("quimbo", eng::Size(static_cast<float>(w), static_cast<float>(h))));
        director->setRenderer(renderer_.get());
        return true;
    }

    // Clears the director's plain pointer before the renderer it points to is freed. The window
    // itself stays until the destructor.
    void detachRenderer() {
        eng::Director::getInstance()->setRenderer(nullptr);
        renderer_.reset();
    }

    // Handles pending window events; false once the window was closed.
    bool pollEvents(qb::GameApp& app) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Events still queued behind the quit are left unhandled.
            if (e.type == SDL_QUIT) return false;
            handle(e, app);
        }
        return true;
    }

    // While in the background nothing is drawn; wait for events instead of spinning.
    void waitBriefly() { SDL_WaitEventTimeout(nullptr, 100); }
    bool inBackground() const { return input_.inBackground(); }

  private:
    void handle(const SDL_Event& e, qb::GameApp& app) {
        eng::Director* director = eng::Director::getInstance();
        // These two events concern the renderer rather than the input, so they stop here and never
        // reach `input_`.
        if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
            // The device's textures are lost: the renderer makes its pictures again, then tells the game.
            if (renderer_) renderer_->handleDeviceReset(*director->getEventDispatcher());
            return;
        }
        // Must be set before `input_` handles the event, since the background callback below
        // reaches the game through it.
        app_ = &app;
        input_.handle(e, director->getOpenGLView(), *director->getEventDispatcher());
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<eng::SdlRenderer> renderer_;
    bool started_ = false;
    qb::GameApp* app_ = nullptr;  // the app the events being handled are for
    // The callback holds `this`, so a Window must stay where it was built. The declared destructor
    // and the `unique_ptr` member already rule out moving and copying it.
    qb::HostInput input_{[this](bool background) {
        if (!app_) return;
        if (background) {
            app_->applicationDidEnterBackground();
        } else {
            app_->applicationWillEnterForeground();
        }
    }};
};

// Fails only when the file cannot be opened. On Linux opening a folder for reading can succeed,
// which is why `main` rules folders out before calling this.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qb::HostOptions options;
    bool scaleGiven = false;
    if (int code = parseFlags(argc, argv, options, scaleGiven); code >= 0) return code;

    qb::HostScript script;
    // Parsed before anything is set up, so a script with an error ends the run before a folder is
    // created or a window opens.
    if (!options.script.empty()) {
        std::string text, error;
        std::error_code ec;
        if (std::filesystem::is_directory(options.script, ec))
            return fail("the script " + options.script + " is a folder, not a file");
        if (!readFile(options.script, text)) return fail("cannot read the script " + options.script);
        if (!script.parse(text, options.script, &error)) return fail(error);
    }

    // Resources and the data folder.
    std::error_code ec;
    if (options.assetsDir.empty()) options.assetsDir = QUIMBO_DEFAULT_ASSETS;
    if (!std::filesystem::is_directory(options.assetsDir, ec)) {
        return fail("no assets folder at " + options.assetsDir + " (give one with --assets DIR)");
    }
    if (options.dataDir.empty()) options.dataDir = eng::KeyValueStore::defaultDataFolder();
    // The error code is not looked at here; the folder test that follows decides, and it also
    // accepts a folder that was already there.
    std::filesystem::create_directories(options.dataDir, ec);
    if (!std::filesystem::is_directory(options.dataDir, ec))
        return fail("cannot use the data folder " + options.dataDir);
    // Comes after both folders have their final values, so readers of the options see the defaults
    // filled in.
    qb::setHostOptions(options);
    if (!textFitLog.empty()) qb::startTextFitLog(textFitLog);
    eng::FileUtils::getInstance()->setResourceRoot(options.assetsDir);
    eng::KeyValueStore::setDataFolder(options.dataDir);

    // Comes before the seeding below, which asks the clock for the time. The parse result is not
    // tested because `parseFlags` has already accepted this text.
    if (!options.clock.empty()) {
        eng::clock::LocalDate d;
        eng::clock::parseLocal(options.clock.c_str(), d);
        eng::clock::setFixed(d);
    }
    // The game's one random generator: seeded here once, from --seed or the clock, and never again.
    if (options.hasSeed) {
        srand48(options.seed);
    } else {
        const eng::clock::WallTime now = eng::clock::now();
        // The time in milliseconds: 5 seconds and 250000 microseconds give 5000 + 250 = 5250.
        srand48(static_cast<long>(now.seconds * 1000 + now.micros / 1000));
    }

    qb::DesktopBridge::Config bridgeConfig;
    bridgeConfig.tall = options.tall;
    bridgeConfig.language = options.lang;
    bridgeConfig.sandboxAds = options.sandboxAds;
    bridgeConfig.sandboxStore = options.sandboxStore;
    if (options.analyticsLog)
        bridgeConfig.analyticsPath = (std::filesystem::path(options.dataDir) / "analytics.jsonl").string();
    // Registered by address, so it must outlive the game. It is declared outside the block that
    // holds `app` and is unregistered before `main` returns.
    qb::DesktopBridge bridge(bridgeConfig);
    eng::platform::setBridge(&bridge);

    const eng::Size design(qb::GameApp::kDesignWidth,
                           options.tall ? qb::GameApp::kTallDesignHeight : qb::GameApp::kDesignHeight);
    std::unique_ptr<Window> window;
    if (options.headless) {
        eng::AudioEngine::setBackend(std::make_unique<eng::SilentAudioBackend>());
    } else {
        window = std::make_unique<Window>();
        // On failure `open` has already reported a missing window, and the destructor of `window`
        // cleans up whatever was started.
        if (!window->open(design, options.scale, scaleGiven)) return 1;
        eng::AudioEngine::setBackend(std::make_unique<eng::SdlMixerBackend>());
    }

    int exitCode = 0;
    Screenshots screenshots;
    // Headless frames draw nothing; captures of nodes (the tutorial overlay's) still need pixels.
    std::unique_ptr<eng::SdlRenderer> captureRenderer;
    if (options.headless) {
        captureRenderer = eng::SdlRenderer::createOffscreen(static_cast<int>(design.width),
                                                            static_cast<int>(design.height));
        eng::Director::getInstance()->setCaptureRenderer(captureRenderer.get());
    }
    qb::registerGameModules();
    {
        qb::GameApp app;
        // A failed launch does not return: the exit code keeps the loop from running, and the
        // teardown below still takes place.
        if (!app.applicationDidFinishLaunching()) {
            std::fprintf(stderr, "quimbo: the game did not start\n");
            exitCode = 1;
        }
        eng::Director* director = eng::Director::getInstance();
        // Headless runs pass exactly this to every step, which makes their timing independent of
        // the machine. The fallback covers an interval of zero or less.
        const double interval =
            director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.0 / 60;
        const bool scripted = !options.script.empty();
        const double scriptEnd = script.endTime();
        Uint64 last = SDL_GetPerformanceCounter();
        const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
        long frame = 0;
        // A script's time runs with the frames, also while the game is in the background and its own
        // clock stands still (a script's foreground line must still come).
        double scriptTime = 0;
        // Calls the game directly instead of going through `HostInput`, so `Window::inBackground`
        // stays false and the loop keeps stepping the script. The handler refers to `app`, which
        // dies before `script` does, so the script must not be updated after this block.
        script.setBackgroundHandler([&app](bool background) {
            if (background) {
                app.applicationDidEnterBackground();
            } else {
                app.applicationWillEnterForeground();
            }
        });
        while (exitCode == 0 && director->isRunning()) {
            // Tested before the frame's work, so N frames are numbered 0 to N-1 and `--frames 0`
            // steps none.
            if (options.frames >= 0 && frame >= options.frames) break;
            // A kill test's moment: everything of the earlier frames is done and nothing of this one.
            if (frame == options.stopAtFrame) raise(SIGSTOP);
            // A script ends the run only when no frame count was given; otherwise the count
            // decides, even past the script's last line. The small tolerance is for rounding:
            // `scriptTime` is a sum of many frame times and may land a hair below the end.
            if (options.frames < 0 && scripted && scriptTime >= scriptEnd - 1e-9) break;
            // Closing the window leaves the loop without an error, so the final screenshot and the
            // teardown still happen.
            if (window && !window->pollEvents(app)) break;
            // A background pass is not a frame: script, bridge, clock, game and audio all stand
            // still and `frame` does not grow. `last` is moved up so that the time spent hidden is
            // not charged to the first frame after the return.
            if (window && window->inBackground()) {
                window->waitBriefly();
                last = SDL_GetPerformanceCounter();
                continue;
            }
            double dt = interval;
            if (window) {
                const Uint64 now = SDL_GetPerformanceCounter();
                // After a stall of 2 seconds the game is told 0.25, and the rest is dropped rather
                // than caught up later.
                dt = std::clamp(static_cast<double>(now - last) / ticks, 0.0, kMaxFrameSeconds);
                last = now;
            }
            const double now = director->getTotalTime();
            // Collected before the step but taken after it, so a scripted picture shows the result
            // of the input sent in the same frame.
            std::vector<std::string> shots;
            if (scripted && director->getOpenGLView())
                shots = script.update(scriptTime, *director->getOpenGLView());
            // Advanced after the script's update, so the first frame runs the script at time 0.
            scriptTime += dt;
            bridge.update(now);
            // Uses the same clamped `dt` as the game and comes before the step, so within a frame
            // the game reads the clock already moved on.
            if (!options.clock.empty()) eng::clock::advance(dt);
            director->step(dt);
            eng::AudioEngine::poll();
            ++frame;
            for (const std::string& file : shots) {
                // A failed picture does not break off the frame: the other pictures are still
                // tried, and the loop condition then ends the run with code 1.
                if (!screenshots.take(file)) exitCode = 1;
            }
            if (window) {
                // Without vsync, keep to the frame interval rather than spinning.
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticks;
                // `last` dates from the start of this frame, so `spent` covers the script, the
                // step and the pictures. At 60 frames a second with 4 ms spent, 12.67 ms remain
                // and the delay is cut to 12. With less than about a millisecond left it does not
                // sleep at all.
                if (spent < interval - 0.001) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
            }
        }
        // Taken while the director and its scene still exist. It is skipped when the run has
        // already failed.
        if (exitCode == 0 && !options.screenshot.empty() && !screenshots.take(options.screenshot))
            exitCode = 1;
        // `detachRenderer` talks to the director, so it has to come before `destroyInstance`. The
        // capture renderer is likewise handed over as a plain pointer and is taken back first.
        if (window) window->detachRenderer();
        director->setCaptureRenderer(nullptr);
        eng::Director::destroyInstance();
    }
    // By now the director and `app` are both gone, so no game code is left that could ask for a
    // sound or for the bridge.
    eng::AudioEngine::end();
    eng::platform::setBridge(nullptr);
    // The destructor destroys the SDL window and quits its subsystems, so it has to run before
    // SDL_Quit rather than at the end of `main`.
    window.reset();
    SDL_Quit();
    return exitCode;
}
