#include "core/game_app.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "core/common_helpers.h"
#include "core/current_level.h"
#include "core/game_clock.h"
#include "core/host_options.h"
#include "core/item_coins.h"
#include "core/java_bridge.h"
#include "core/localisation.h"
#include "core/platform_inbox.h"
#include "core/user_store.h"
#include "eng/audio/audio_engine.h"
#include "eng/base/checked.h"
#include "eng/io/file_utils.h"
#include "eng/runtime/director.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite_frame.h"

namespace qb {

namespace {

GameApp* gInstance = nullptr;

GameApp::SceneFactories& sceneFactories() {
    static GameApp::SceneFactories factories;
    return factories;
}

// Start events are logged for the first 366 days, allowing a day of clock drift backwards.
constexpr int kStartWindowFirst = -86399;
constexpr int kStartWindowLast = 31622399;
constexpr int kSecondsPerMonth = 2592000;  // months of 30 days

void addSearchPathOnce(const std::string& path) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const auto& paths = files->getSearchPaths();
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) files->addSearchPath(path);
}

}  // namespace

void GameApp::setSceneFactories(SceneFactories factories) { sceneFactories() = std::move(factories); }

GameApp::GameApp() { gInstance = this; }

GameApp::~GameApp() {
    eng::AudioEngine::pauseAll();
    if (gInstance == this) gInstance = nullptr;
}

GameApp* GameApp::getInstance() { return gInstance; }

GameApp::GLContextAttrs GameApp::initGLContextAttrs() { return GLContextAttrs{}; }

bool GameApp::applicationDidFinishLaunching() {
    const SceneFactories& scenes = sceneFactories();
    if (!scenes.home || !scenes.level) {
        std::fprintf(stderr, "quimbo: no first scenes were registered before the launch\n");
        return false;
    }
    // Trying a level from the host's command line.
    if (hostOptions().level > 0) setCurrentLevel(hostOptions().level);

    const int screenKind = getValueFromJava(kValueScreenKind);
    const int deviceLanguage = getValueFromJava(kValueDeviceLanguage);
    setTallScreen(screenKind == 1);
    const float height = screenKind == 1 ? kTallDesignHeight : kDesignHeight;

    eng::Director* director = eng::Director::getInstance();
    if (!director->getOpenGLView()) {
        director->setOpenGLView(eng::GLView::create("quimbo", eng::Size(kDesignWidth, height)));
    }
    director->setAnimationInterval(1.0 / 60.0);
    director->getOpenGLView()->setDesignResolutionSize(kDesignWidth, height);
    // What the host's entry points raised reaches the game once per frame, on this thread.
    director->addFrameEndHook(mergePlatformState);

    addSearchPathOnce("inheritance_unusual");
    addSearchPathOnce("quite_everything");
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_by_underflow.plist");
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_ice_cli.plist");

    setStoredInt(kKeyGameRole, 2);
    loadLanguageTable();
    keepLaunchRecords(deviceLanguage, screenKind);
    migrateOldCoins();

    // A level asked for on the host's command line opens at once, as level 1 does for a new player.
    if (currentLevel() == 1 || hostOptions().level > 0) {
        director->runWithScene(scenes.level());
    } else {
        director->runWithScene(scenes.home());
    }
    return true;
}

void GameApp::keepLaunchRecords(int deviceLanguage, int screenKind) {
    const int previousLaunches = getStoredInt(kKeyStartTimes, 0);
    setStoredInt(kKeyStartTimes, previousLaunches + 1);

    if (!getStoredBool(kKeyHasRun, false)) {
        setStoredBool(kKeyHasRun, true);
        setStoredInt(kKeyVersions, kCurrentVersion);
        setStoredInt(kKeyStartTime, getGameSeconds());
        if (deviceLanguage >= 0 && deviceLanguage < kLanguageCount) setLanguageIndex(deviceLanguage);
        char params[64];
        std::snprintf(params, sizeof params, "lang@%d#screen%d", deviceLanguage, screenKind);
        sendAnalyticsEvent("a_game_install", params);
    }

    const int startTime = getStoredInt(kKeyStartTime, 0);
    const int versions = getStoredInt(kKeyVersions, 1);
    // A clock moved across decades (start stored in 1933, now 2067) leaves the int range: the
    // difference is taken wide and clamped, which keeps it outside the start window.
    const int elapsed =
        eng::checkedInt(static_cast<double>(static_cast<int64_t>(getGameSeconds()) - startTime));
    if (elapsed < kStartWindowFirst || elapsed > kStartWindowLast) return;

    char params[160];
    std::snprintf(params, sizeof params,
                  "start_times@%03d#enter_days@%03d#enter_mons@%02d#max_level@%04d#lang@%d#ver@%d",
                  previousLaunches, elapsed / kGameSecondsPerDay, elapsed / kSecondsPerMonth, currentLevel(),
                  deviceLanguage, versions);
    sendAnalyticsEvent("a_game_start", params);
    if (elapsed >= 86400 && elapsed < 172800) {
        sendAnalyticsEvent("a_game_day2", params);
    } else if (elapsed >= 518400 && elapsed < 604800) {
        sendAnalyticsEvent("a_game_day7", params);
    }
}

void GameApp::migrateOldCoins() {
    if (getStoredInt(kKeyVersions, 1) >= kCurrentVersion || getStoredBool(kKeyCoinsMigrated, false)) return;
    setStoredBool(kKeyCoinsMigrated, true);
    // x100 of a huge balance would overflow an int; such a balance tops out at the int range instead.
    const int balance = ItemCoins::count();
    const long long add = std::min<long long>(99LL * balance, static_cast<long long>(INT_MAX) - balance);
    ItemCoins::addCoins(static_cast<int>(std::max<long long>(add, 0)));
}

void GameApp::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::AudioEngine::pauseAll();
}

void GameApp::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    eng::AudioEngine::resumeAll();
}

}  // namespace qb
