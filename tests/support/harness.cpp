/*
 * Builds a controlled world for one test out of the engine's process-wide singletons and drives it
 * frame by frame. The constructor clears what an earlier test left, sets up store, clock, random
 * generator, bridge, audio and resources, and only then gives the director a view and a scene.
 * Touches are converted from design to frame points, handed to the view and followed by one frame.
 * Because the singletons are shared, harnesses must follow one another in a process, not overlap.
 */
#include "harness.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "core/text_fit_log.h"
#include "eng/io/file_utils.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/director.h"
#include "eng/scene/node.h"
#include "eng/scene/scene.h"

namespace qbtest {

namespace {
constexpr double kFrame = 1.0 / 60.0;
// Constant-initialised, so another source file's static initialiser can set it before main without
// it being reset later. Null means no wiring.
void (*gGameWiring)() = nullptr;
}  // namespace

void Harness::setGameWiring(void (*wire)()) { gGameWiring = wire; }

std::string makeTempDir(const std::string& prefix) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // mkdtemp replaces the six X in place, so `pattern` itself becomes the folder's path.
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot create a temporary folder under " << base;
        return {};
    }
    return pattern;
}

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(const Options& options) : options_(options) {
    // Whatever a previous test left behind must not leak into this one.
    eng::Director::destroyInstance();

    dataDir_ = makeTempDir();
    // Dropped before the folder changes, so no instance from an earlier test outlives the switch.
    eng::KeyValueStore::destroyInstance();
    eng::KeyValueStore::setDataFolder(dataDir_);

    // A null clock leaves the clock as it is.
    if (options_.clock) {
        eng::clock::LocalDate date;
        if (eng::clock::parseLocal(options_.clock, date))
            eng::clock::setFixed(date);
        else
            ADD_FAILURE() << "bad harness clock \"" << options_.clock << "\"";
    }
    srand48(options_.seed);

    eng::platform::setBridge(&bridge_);
    // The result is dropped on purpose: the call only takes away what was still pending.
    eng::platform::takePendingPlatformState();
    auto audio = std::make_unique<eng::RecordingAudioBackend>();
    // Taken before the move, which leaves `audio` null.
    audio_ = audio.get();
    eng::AudioEngine::setBackend(std::move(audio));

    eng::FileUtils::getInstance()->setResourceRoot(options_.useAssets ? QUIMBO_ASSETS_DIR : "");
    // scripts/text-fit-audit --tests: every text the tests give a label is recorded for tools/textfit.
    static const bool fitLog =
        getenv("QUIMBO_TEXT_FIT_LOG") && qb::startTextFitLog(getenv("QUIMBO_TEXT_FIT_LOG"));
    (void)fitLog;
    // No view or running scene exists yet when the wiring runs.
    if (gGameWiring) gGameWiring();

    auto* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::create("quimbo", eng::Size(options_.designWidth, options_.designHeight));
    view->setDesignResolutionSize(options_.designWidth, options_.designHeight);
    director->setOpenGLView(view);
    director->setAnimationInterval(kFrame);
    // Finished one-shot sounds are noticed once a frame, as the desktop host does.
    director->addFrameEndHook([] { eng::AudioEngine::poll(); });
    if (options_.runScene) director->runWithScene(eng::Scene::create());
}

Harness::~Harness() {
    // The director goes first, while audio, bridge and store are still in place for whatever its
    // teardown touches.
    eng::Director::destroyInstance();
    eng::AudioEngine::setBackend(nullptr);
    // The engine owned the backend, so this pointer must not be used past the call above.
    audio_ = nullptr;
    eng::platform::takePendingPlatformState();
    eng::platform::setBridge(nullptr);
    eng::KeyValueStore::destroyInstance();
    eng::FileUtils::destroyInstance();
    eng::clock::useSystemClock();
    // Empty when the folder could not be made. The error_code form keeps a failed removal from
    // throwing out of a destructor.
    if (!dataDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

// Rounds to the nearest frame: 0.5 s runs 30, 0.01 s (0.6 of a frame) runs 1, and 0.008 s (0.48)
// runs none.
void Harness::step(double seconds) { frames(static_cast<int>(std::lround(seconds * 60.0))); }

void Harness::frames(int n) {
    auto* director = eng::Director::getInstance();
    for (int i = 0; i < n; ++i) director->step(kFrame);
}

void Harness::advanceClock(double seconds) { eng::clock::advance(seconds); }

namespace {
eng::Vec2 toFrame(eng::Vec2 design) {
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    return view ? view->designToFrame(design) : design;
}
}  // namespace

void Harness::touchDown(eng::Vec2 p, int id) {
    eng::Vec2 f = toFrame(p);
    eng::Director::getInstance()->getOpenGLView()->handleTouchBegan(id, f.x, f.y);
    frames(1);
}

void Harness::touchMove(eng::Vec2 p, int id) {
    eng::Vec2 f = toFrame(p);
    eng::Director::getInstance()->getOpenGLView()->handleTouchMoved(id, f.x, f.y);
    frames(1);
}

void Harness::touchUp(eng::Vec2 p, int id) {
    eng::Vec2 f = toFrame(p);
    eng::Director::getInstance()->getOpenGLView()->handleTouchEnded(id, f.x, f.y);
    frames(1);
}

void Harness::tap(const eng::Node* node) {
    if (!node) {
        ADD_FAILURE() << "tap on a null node";
        return;
    }
    // The centre in the node's own space; the conversion then accounts for where its parents put
    // it.
    const eng::Size& s = node->getContentSize();
    tapAt(node->convertToWorldSpace(eng::Vec2(s.width * 0.5f, s.height * 0.5f)));
}

void Harness::tapAt(eng::Vec2 p) {
    touchDown(p);
    touchUp(p);
}

void Harness::drag(eng::Vec2 from, eng::Vec2 to, int steps) {
    touchDown(from);
    // Zero or negative counts as one step, which also keeps the division below valid.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        // With 10 steps t runs from 0.1 to 1.0, so the finger is already at `to` when it lifts;
        // the whole drag takes 12 frames.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(from + (to - from) * t);
    }
    touchUp(to);
}

eng::Node* Harness::find(const std::string& path) const { return find(scene(), path); }

// Goes down one name per level and ends with null at the first one missing. Empty parts are
// skipped, so "a//b" equals "a/b" and an empty path gives `root`.
eng::Node* Harness::find(eng::Node* root, const std::string& path) {
    eng::Node* node = root;
    std::stringstream parts(path);
    std::string name;
    while (node && std::getline(parts, name, '/')) {
        if (name.empty()) continue;
        node = node->getChildByName(name);
    }
    return node;
}

eng::Scene* Harness::scene() const { return eng::Director::getInstance()->getRunningScene(); }

}  // namespace qbtest
