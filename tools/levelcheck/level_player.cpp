// Playing one level headless through the real level scene, choosing each shot greedily.
#include "level_player.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/composition.h"
#include "board/bubble_board_layer.h"
#include "core/desktop_bridge.h"
#include "core/game_app.h"
#include "core/host_options.h"
#include "eng/audio/audio_engine.h"
#include "eng/io/clock.h"
#include "eng/io/file_utils.h"
#include "eng/io/key_value_store.h"
#include "eng/platform/host_bridge.h"
#include "eng/runtime/director.h"
#include "greedy_aim.h"
#include "level/item_star_meter.h"
#include "level/layer_game_root.h"

namespace levelcheck {

namespace {

using qb::BubbleBoardLayer;

// The scene step and the game clock both advance by this amount, so game time doesn't depend on
// how fast the machine runs the loop.
constexpr double kFrame = 1.0 / 60;
// 60 frames times 60 seconds times 30 minutes is 108000 frames. The limit is tested only between
// passes of the main loop, so the last shot may run past it.
constexpr int kMaxFrames = 60 * 60 * 30;  // half an hour of play is a stuck level

}  // namespace

LevelResult playLevel(int level, const std::string& assetsDir, const std::string& dataDir, int extraShots) {
    LevelResult result;
    result.level = level;

    qb::HostOptions options;
    options.headless = true;
    options.level = level;
    options.hasSeed = true;
    options.seed = kSeed;
    options.dataDir = dataDir;
    options.assetsDir = assetsDir;
    options.clock = kClock;
    // The options, folders, clock, seed, bridge and silent audio are all set before the
    // application launches, so start-up already runs under them.
    qb::setHostOptions(options);
    eng::FileUtils::getInstance()->setResourceRoot(assetsDir);
    eng::KeyValueStore::setDataFolder(dataDir);
    eng::clock::LocalDate date;
    eng::clock::parseLocal(kClock, date);
    eng::clock::setFixed(date);
    srand48(kSeed);
    // Declared before `app`, so it is destroyed after it and outlives the application.
    qb::DesktopBridge bridge{qb::DesktopBridge::Config{}};
    eng::platform::setBridge(&bridge);
    eng::AudioEngine::setBackend(std::make_unique<eng::SilentAudioBackend>());

    qb::registerGameModules();
    qb::GameApp app;
    if (!app.applicationDidFinishLaunching()) {
        result.note = "the game did not start";
        return result;
    }
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    // Every frame of the run goes through here, which keeps the bridge, the clock and the scene in
    // step.
    auto frame = [&] {
        bridge.update(director->getTotalTime());
        eng::clock::advance(kFrame);
        director->step(kFrame);
    };

    int frames = 0;
    bool supplied = false;
    while (frames < kMaxFrames) {
        // Fetched anew on each pass, as it is null until the board exists. Waiting passes count
        // towards the frame limit.
        BubbleBoardLayer* board = BubbleBoardLayer::getInstance();
        if (!board) {
            frame();
            ++frames;
            continue;
        }
        // The extra shots go in once, before the first shot is chosen; later passes must not add
        // them again.
        if (!supplied) {
            board->setRemainingBubbleCount(board->getRemainingBubbleCount() + extraShots);
            supplied = true;
        }
        if (board->isLevelWon() || board->isLevelDecided()) break;
        if (!readyToShoot(*board)) {
            frame();
            ++frames;
            continue;
        }
        // Press, drag to the chosen direction and release, a frame apart, as a finger would.
        const ShotTouch shot = shotTouch(*board, chooseDirection(*board));
        const eng::Vec2 start = shot.press;
        const eng::Vec2 aim = shot.aim;
        // Taken before the touch, so that a change after the release shows that a shot left.
        const int before = board->getRemainingBubbleCount();
        eng::Vec2 f = view->designToFrame(start);
        view->handleTouchBegan(0, f.x, f.y);
        frame();
        // The drag covers the way in quarters. At k = 4 the point is `aim` itself, and `f` keeps
        // it for the release below.
        for (int k = 1; k <= 4; ++k) {
            f = view->designToFrame(start + (aim - start) * (static_cast<float>(k) / 4));
            view->handleTouchMoved(0, f.x, f.y);
            frame();
        }
        view->handleTouchEnded(0, f.x, f.y);
        frame();
        // One frame for the press, four for the drag and one for the release.
        frames += 6;
        // One of the three signs is enough: the shooter is busy, a ball flies, or the supply
        // changed.
        if (!board->isShooterReady() || board->isShotFlying() || board->getRemainingBubbleCount() != before) {
            ++result.fired;
            // The flight starts a moment after the release; once it is over the snap is known.
            for (int k = 0; k < 60 && !board->isShotFlying(); ++k, ++frames) frame();
            // Capped at 20 seconds of game time, so a flight that doesn't end cannot hold up the
            // loop.
            for (int k = 0; k < 60 * 20 && board->isShotFlying(); ++k, ++frames) frame();
            result.guideHits += board->lastShotHitPrediction();
        } else {
            // The touch went elsewhere (a notice on top): close the hint, or let time pass.
            eng::Vec2 button;
            if (findHintButton(director->getRunningScene(), button)) {
                f = view->designToFrame(button);
                view->handleTouchBegan(0, f.x, f.y);
                frame();
                view->handleTouchEnded(0, f.x, f.y);
                frame();
                frames += 2;
            }
            // Half a second passes whether or not a button was found, so the frame count keeps
            // rising and the loop still ends.
            for (int k = 0; k < 30; ++k) frame();
            frames += 30;
        }
    }

    BubbleBoardLayer* board = BubbleBoardLayer::getInstance();
    if (board && (board->isLevelWon() || board->isLevelDecided())) {
        result.finished = true;
        result.won = board->isLevelWon();
        if (result.won) {
            // Without the test for more than zero targets, a level with none would compare 0 >= 0
            // and report each win as a rescue.
            result.rescued = board->getRescueTargetCount() > 0 &&
                             board->getNormalBubbleSubTolboCount() >= board->getRescueTargetCount();
            result.shotsLeft = board->getWonShotsLeft();
            // The bonus pays each shot left; its hand-off comes after the last label. A measuring run's
            // score means nothing, so it does not wait for the bonus.
            const int wait = extraShots > 0 ? 0 : static_cast<int>((3.5 + 0.1 * result.shotsLeft) * 60);
            // With 5 shots left the wait is (3.5 + 0.5) * 60 = 240 frames. It has to run before
            // the score is read below.
            for (int k = 0; k < wait; ++k) frame();
        }
    } else {
        result.note = "the board did not decide the level in time";
    }
    result.score = qb::ItemStarMeter::score;
    return result;
}

std::string formatResult(const LevelResult& r) {
    char line[160];
    // `readLine` in main.cpp parses this layout, so the two must change together. An undecided
    // level also prints as "lost".
    std::snprintf(line, sizeof line, "level %d: %s shots_left %d score %d guide_hits %d of %d", r.level,
                  r.won ? "won" : "lost", r.shotsLeft, r.score, r.guideHits, r.fired);
    return line;
}

}  // namespace levelcheck
