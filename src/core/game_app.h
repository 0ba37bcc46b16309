#pragma once

#include <functional>

namespace eng {
class Scene;
}

namespace qb {

// The application object the host constructs once. Finishing the launch is the game's whole
// start-up: view and design resolution, search paths, sprite sheets, text and name tables, the
// launch bookkeeping in the store, the install and start analytics, the one-time coin migration and
// the first scene. It holds no state of its own: what it decides is in the store or the screen-kind
// flag.
class GameApp {
  public:
    // Store keys of the launch bookkeeping.
    static constexpr const char* kKeyStartTimes = "start_times";  // launches so far
    static constexpr const char* kKeyHasRun = "hasRun";
    static constexpr const char* kKeyVersions = "versions";     // 100 for installs made by this program
    static constexpr const char* kKeyStartTime = "start_time";  // game clock of the first launch
    static constexpr const char* kKeyGameRole = "game_role";
    static constexpr const char* kKeyCoinsMigrated = "100x_coins";
    static constexpr int kCurrentVersion = 100;

    static constexpr float kDesignWidth = 720;
    static constexpr float kDesignHeight = 1280;
    static constexpr float kTallDesignHeight = 1440;

    // What the view is asked for before it exists, in this order.
    struct GLContextAttrs {
        int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
        int depthBits = 24, stencilBits = 8, multisamplingCount = 0;
    };

    // The screens the launch may open first. Core knows no screen, so the composition root hands
    // them in before the launch; without them the launch fails.
    struct SceneFactories {
        std::function<eng::Scene*()> home;   // the home screen, entered from the launch
        std::function<eng::Scene*()> level;  // the level screen of the current level
    };
    static void setSceneFactories(SceneFactories factories);

    GameApp();
    // Pauses every sound.
    virtual ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The app being run (nullptr outside a run).
    static GameApp* getInstance();

    static GLContextAttrs initGLContextAttrs();
    // The start-up; false only when no scene factories were set.
    virtual bool applicationDidFinishLaunching();
    // Stops the frame loop and pauses every sound.
    virtual void applicationDidEnterBackground();
    // Restarts the frame loop and resumes the paused sounds.
    virtual void applicationWillEnterForeground();

    // The launch bookkeeping and analytics of start-up (steps that only touch the store and the
    // bridge), given the host's device language and screen kind (-1 when it has none).
    static void keepLaunchRecords(int deviceLanguage, int screenKind);
    // The one-time x100 of the coin balance of an install made by an earlier version.
    static void migrateOldCoins();
};

}  // namespace qb
