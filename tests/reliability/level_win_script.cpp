/*
 * Plays one level to a win with computed aim and gives back the touches as script lines, with the
 * frames at which the win settled and was stored. `findWinningScript` forks; the child runs
 * `play`, which steps a `Player` frame by frame and queues a gesture whenever the board is ready
 * for a shot. Each gesture both drives the game at once and is written to the script at its
 * absolute frame. The child's answer returns through a pipe as text, which the parent parses. The
 * frame counter is the shared time base: it moves on only in `step`.
 */
#include "level_win_script.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "app/composition.h"
#include "board/bubble_board_layer.h"
#include "core/desktop_bridge.h"
#include "core/game_app.h"
#include "core/host_options.h"
#include "core/host_script.h"
#include "core/user_store.h"
#include "eng/audio/audio_engine.h"
#include "eng/io/clock.h"
#include "eng/io/file_utils.h"
#include "eng/io/key_value_store.h"
#include "eng/platform/host_bridge.h"
#include "eng/render/sdl_renderer.h"
#include "eng/runtime/director.h"
#include "greedy_aim.h"

namespace qbtest {

namespace {

constexpr double kFrame = 1.0 / 60;
// The hint is tapped with a finger of its own, so its lines never share a finger number with a
// shot's drag.
constexpr int kShotFinger = 0, kHintFinger = 1;
constexpr int kDragFrames = 4;  // the press, four moves a frame apart, the release

std::string point(eng::Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f %.2f", p.x, p.y);
    return text;
}

// The game in this process, stepped as the app's headless loop steps it; touches go through the host
// script's own reading, so that the app given the same lines sees the same points and fingers.
class Player {
  public:
    // The process-wide settings (options, folders, clock, seed, bridge, audio, renderer) go in
    // before the app launches, so that its start already runs under them. Only the seed, data
    // folder and clock come from `launch`; the level is the parameter.
    Player(const AppLaunch& launch, int level) {
        qb::HostOptions options;
        options.headless = true;
        options.level = level;
        options.hasSeed = true;
        options.seed = launch.seed;
        options.dataDir = launch.dataDir;
        options.assetsDir = QUIMBO_ASSETS_DIR;
        options.clock = launch.clock;
        qb::setHostOptions(options);
        eng::FileUtils::getInstance()->setResourceRoot(options.assetsDir);
        eng::KeyValueStore::setDataFolder(options.dataDir);
        eng::clock::LocalDate date;
        eng::clock::parseLocal(options.clock.c_str(), date);
        eng::clock::setFixed(date);
        srand48(options.seed);
        eng::platform::setBridge(&bridge_);
        eng::AudioEngine::setBackend(std::make_unique<eng::SilentAudioBackend>());
        capture_ = eng::SdlRenderer::createOffscreen(720, 1280);
        eng::Director::getInstance()->setCaptureRenderer(capture_.get());
        qb::registerGameModules();
        started_ = app_.applicationDidFinishLaunching();
    }
    bool started() const { return started_; }
    int frame() const { return frame_; }

    // A finger's gesture: lines (frames from now, action) from its press to its lift. They act
    // through a host script of their own and are written to the whole script at their frames.
    void gesture(const std::vector<std::pair<int, std::string>>& lines) {
        // The same actions are timed twice: from zero for the script that `step` feeds now, and
        // from `frame_` for the whole script. Queued at frame 100, an action with k = 5 is timed
        // for frame 5 in the first and frame 105 in the second.
        std::string relative;
        for (const auto& [k, action] : lines) {
            relative += "at " + formatSeconds(scriptSeconds(k)) + " " + action + "\n";
            script_ << "at " << formatSeconds(scriptSeconds(frame_ + k)) << " " << action << "\n";
        }
        gesture_ = std::make_unique<qb::HostScript>();
        std::string error;
        if (!gesture_->parse(relative, "gesture", &error)) std::fprintf(stderr, "%s\n", error.c_str());
        gestureStart_ = frame_;
        // `lines` must not be empty and its last entry must have the largest frame, since that one
        // ends the gesture.
        gestureEnd_ = frame_ + lines.back().first;
    }
    bool gestureRunning() const { return gesture_ != nullptr; }
    void step() {
        eng::Director* director = eng::Director::getInstance();
        // Touches go in before the director steps, so the frame they are due in already acts on
        // them. The gesture is dropped only after the update of its last frame, which delivers the
        // lift.
        if (gesture_) {
            gesture_->update((frame_ - gestureStart_) * kFrame, *director->getOpenGLView());
            if (frame_ >= gestureEnd_) gesture_.reset();
        }
        const double now = director->getTotalTime();
        bridge_.update(now);
        eng::clock::advance(kFrame);
        director->step(kFrame);
        eng::AudioEngine::poll();
        ++frame_;
    }
    std::string script() const { return script_.str(); }

  private:
    static std::string formatSeconds(double s) {
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", s);
        return text;
    }
    // The bridge and the renderer are handed out as raw pointers; standing before `app_`, they are
    // built before it and destroyed after it.
    qb::DesktopBridge bridge_{qb::DesktopBridge::Config{}};
    std::unique_ptr<eng::SdlRenderer> capture_;
    qb::GameApp app_;
    bool started_ = false;
    int frame_ = 0;
    std::unique_ptr<qb::HostScript> gesture_;
    int gestureStart_ = 0, gestureEnd_ = 0;
    std::ostringstream script_;
};

}  // namespace

// The first frame whose start is not before `seconds`. The small subtraction keeps a product a
// hair above a whole number from slipping to the next frame.
int scriptFrame(double seconds) { return static_cast<int>(std::ceil(seconds * 60 - 1e-6)); }
// Aims half a frame early, so that rounding to four decimals cannot move an action to another
// frame: frame 90 gives 89.5 / 60, written 1.4917, which is 89.502 frames and rounds up to 90.
double scriptSeconds(int frame) { return frame <= 0 ? 0 : (frame - 0.5) / 60; }

namespace {

WinningScript play(const AppLaunch& launch, int level, double maxSeconds) {
    WinningScript out;
    Player player(launch, level);
    if (!player.started()) {
        out.note = "the game did not start";
        return out;
    }
    const int maxFrames = static_cast<int>(maxSeconds * 60);
    int shotsBefore = -1;  // after a shot's gesture: the count it started from
    int waitUntil = 0;
    // Branches that `continue` without stepping have changed the state first (a gesture queued,
    // `shotsBefore` cleared), so the next pass takes another branch and the loop cannot stall on
    // one frame.
    while (player.frame() < maxFrames && !out.won) {
        qb::BubbleBoardLayer* board = qb::BubbleBoardLayer::getInstance();
        if (board && board->isLevelWon()) {
            out.won = true;
            break;
        }
        // Asked after the win test, so a decided level here is one that was not won.
        if (board && board->isLevelDecided()) {
            out.note = "the greedy aim lost the level";
            return out;
        }
        if (!board || player.gestureRunning() || player.frame() < waitUntil) {
            player.step();
            continue;
        }
        // The gesture is over: any one sign of a shot counts. With 12 bubbles before, a count of
        // 11 means fired; still 12, with the shooter ready and nothing flying, means the touch did
        // not shoot.
        if (shotsBefore >= 0) {
            const bool fired = !board->isShooterReady() || board->isShotFlying() ||
                               board->getRemainingBubbleCount() != shotsBefore;
            shotsBefore = -1;
            if (fired) {
                ++out.shots;
            } else {
                // The touch went elsewhere (a notice on top): close the hint, or let time pass.
                eng::Vec2 button;
                if (levelcheck::findHintButton(eng::Director::getInstance()->getRunningScene(), button)) {
                    const std::string at = std::to_string(kHintFinger) + " " + point(button);
                    player.gesture({{0, "down " + at}, {1, "up " + at}});
                }
                waitUntil = player.frame() + 32;
            }
            continue;
        }
        if (!levelcheck::readyToShoot(*board)) {
            player.step();
            continue;
        }
        const levelcheck::ShotTouch shot = levelcheck::shotTouch(*board, levelcheck::chooseDirection(*board));
        const std::string finger = std::to_string(kShotFinger) + " ";
        std::vector<std::pair<int, std::string>> lines = {{0, "down " + finger + point(shot.press)}};
        // The moves go in quarters of the way: from y 200 to y 600 they land on 300, 400, 500 and
        // 600. The lift follows a frame later at the same point, so a gesture begun at frame 100
        // releases at 105.
        for (int k = 1; k <= kDragFrames; ++k) {
            const eng::Vec2 p = shot.press + (shot.aim - shot.press) *
                                                 (static_cast<float>(k) / static_cast<float>(kDragFrames));
            lines.push_back({k, "move " + finger + point(p)});
        }
        lines.push_back({kDragFrames + 1, "up " + finger + point(shot.aim)});
        out.lastShotFrame = player.frame() + kDragFrames + 1;
        shotsBefore = board->getRemainingBubbleCount();
        player.gesture(lines);
    }
    if (!out.won) {
        if (out.note.empty()) out.note = "the level was not decided in time";
        return out;
    }
    out.script = player.script();
    // The won screen stores the advance with the level's rewards; the coins of the last pops and of
    // the shot bonus come in before it.
    int coins = qb::getStoredInt("goldCount", 0);
    // Moves to each later frame in which the coins changed. Won at 900, coins at 930 and 960,
    // advance at 1100: settled is 960, grant 1100. The advance is tested before the coins, so
    // coins paid in that same step do not count.
    out.settledFrame = player.frame();
    while (player.frame() < maxFrames && qb::getStoredInt("levelId", 0) != level + 1) {
        player.step();
        if (qb::getStoredInt("levelId", 0) == level + 1) break;
        if (qb::getStoredInt("goldCount", 0) != coins) {
            coins = qb::getStoredInt("goldCount", 0);
            out.settledFrame = player.frame();
        }
    }
    // The frame limit covers this wait too; a win whose advance is not stored within it is
    // reported as not won, so `won` implies a valid `grantFrame`.
    if (qb::getStoredInt("levelId", 0) != level + 1) {
        out.won = false;
        out.note = "the won level's advance was never stored";
        return out;
    }
    out.grantFrame = player.frame();
    return out;
}

}  // namespace

// The game runs in a forked child because it sets process-wide state (options, data folder, clock,
// singletons); the caller's process keeps its own.
WinningScript findWinningScript(const AppLaunch& launch, int level, double maxSeconds) {
    WinningScript out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    const pid_t pid = fork();
    if (pid == -1) return out;
    if (pid == 0) {
        close(fds[0]);
        const WinningScript found = play(launch, level, maxSeconds);
        std::ostringstream text;
        text << found.won << " " << found.shots << " " << found.lastShotFrame << " " << found.settledFrame
             << " " << found.grantFrame << "\n"
             << found.note << "\n"
             << found.script;
        const std::string t = text.str();
        // `write` may take only part of the text, so the rest is sent from where it stopped.
        for (size_t done = 0; done < t.size();) {
            const ssize_t n = write(fds[1], t.data() + done, t.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        close(fds[1]);
        // The game's singletons die with the process; its teardown is not what is tested here.
        _exit(0);
    }
    // Without closing the parent's copy of the write end, the reading loop would never see the end
    // of the data.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    // Reads to the end before waiting: a script larger than the pipe's buffer would otherwise
    // block the child in `write` while the parent waits for it.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::istringstream in(text);
    // A child that died before answering leaves no numbers to parse; this, not its exit status, is
    // how failure shows.
    if (!(in >> out.won >> out.shots >> out.lastShotFrame >> out.settledFrame >> out.grantFrame)) {
        out.won = false;
        out.note = "the player's process ended without an answer";
        return out;
    }
    // Skips the newline after the fifth number, or the note would read as empty. The note must
    // stay one line, as all that follows it is the script.
    in.ignore(1);
    std::getline(in, out.note);
    std::ostringstream rest;
    rest << in.rdbuf();
    out.script = rest.str();
    return out;
}

}  // namespace qbtest
