#pragma once

#include <memory>
#include <string>

#include "eng/audio/audio_engine.h"
#include "eng/base/geometry.h"
#include "eng/io/clock.h"
#include "eng/platform/host_bridge.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace qbtest {

// Everything a game test needs, fresh per test: a store in a temporary folder, a fixed local clock,
// a seeded random generator, the recording bridge and audio, a 720 x 1280 view and a running scene,
// and in the test programs that play the game, the game wired as the app wires it. Destroying it tears
// the Director, caches, store and singletons down again.
class Harness {
  public:
    struct Options {
        float designWidth = 720, designHeight = 1280;
        const char* clock = "2026-06-15 12:00:00";  // local time the clock is fixed at
        long seed = 12345;                          // srand48 seed
        bool runScene = true;                       // run an empty scene so nodes can be added
        bool useAssets = true;                      // resource root = the built assets folder
    };
    Harness();
    explicit Harness(const Options& options);
    // What wires the game (app/composition.h) in every harness of this program: set by
    // quimbo_test_wiring, which the programs that play the game link. The wiring reaches the level
    // scene and so the level table, which the other programs leave out.
    static void setGameWiring(void (*wire)());
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // round(seconds * 60) frames of 1/60 s.
    void step(double seconds);
    void frames(int n);
    // Moves the fixed local clock (and nothing else).
    void advanceClock(double seconds);

    // Touch helpers in design points; each phase is delivered through the view's queue and a frame.
    void touchDown(eng::Vec2 p, int id = 0);
    void touchMove(eng::Vec2 p, int id = 0);
    void touchUp(eng::Vec2 p, int id = 0);
    // Down and up at the node's centre (world space), one frame apart.
    void tap(const eng::Node* node);
    void tapAt(eng::Vec2 p);
    // Down at `from`, moves in `steps` frames, up at `to`.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps = 10);

    // Lookup by a path of names from the running scene: "LayerGameRoot/hud/Text".
    eng::Node* find(const std::string& path) const;
    static eng::Node* find(eng::Node* root, const std::string& path);

    eng::Scene* scene() const;
    eng::platform::RecordingBridge& bridge() { return bridge_; }
    eng::RecordingAudioBackend& audio() { return *audio_; }
    const std::string& dataDir() const { return dataDir_; }

  private:
    Options options_;
    std::string dataDir_;
    eng::platform::RecordingBridge bridge_;
    eng::RecordingAudioBackend* audio_ = nullptr;  // owned by AudioEngine
};

// A fresh temporary folder (removed by the caller or at exit).
std::string makeTempDir(const std::string& prefix = "quimbo-test");

}  // namespace qbtest
