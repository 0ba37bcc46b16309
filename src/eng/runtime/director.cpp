#include "eng/runtime/director.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "eng/action/action_manager.h"
#include "eng/render/renderer.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/notification_center.h"
#include "eng/runtime/scheduler.h"
#include "eng/scene/animation.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite_frame.h"

namespace eng {

namespace {
Director* s_director = nullptr;
constexpr double kTimeEpsilon = 1e-6;
// The fade overlay is drawn above everything the scene can put there.
constexpr float kOverlayGlobalZ = 1e30f;
}  // namespace

// --- GLView ------------------------------------------------------------------

GLView* GLView::create(const std::string& name, const Size& frameSize) {
    return createAndInit<GLView>(name, frameSize);
}

bool GLView::init(const std::string& name, const Size& frameSize) {
    if (!(frameSize.width > 0 && frameSize.height > 0)) {
        std::fprintf(stderr, "GLView: frame size %gx%g is not usable\n", frameSize.width, frameSize.height);
        return false;
    }
    name_ = name;
    frameSize_ = frameSize;
    designSize_ = frameSize;
    updateScale();
    return true;
}

void GLView::setFrameSize(const Size& s) {
    if (!(s.width > 0 && s.height > 0)) {
        std::fprintf(stderr, "GLView: frame size %gx%g ignored\n", s.width, s.height);
        return;
    }
    frameSize_ = s;
    updateScale();
}

void GLView::setDesignResolutionSize(float w, float h) {
    if (!(w > 0 && h > 0)) {
        std::fprintf(stderr, "GLView: design resolution %gx%g ignored\n", w, h);
        return;
    }
    designSize_ = Size(w, h);
    updateScale();
}

void GLView::updateScale() {
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
}

Vec2 GLView::frameToDesign(Vec2 p) const { return {p.x / scaleX_, designSize_.height - p.y / scaleY_}; }

Vec2 GLView::designToFrame(Vec2 p) const { return {p.x * scaleX_, (designSize_.height - p.y) * scaleY_}; }

void GLView::handleTouchBegan(int id, float px, float py) {
    queue_.push_back({Phase::Began, id, frameToDesign({px, py}), {}});
}
void GLView::handleTouchMoved(int id, float px, float py) {
    queue_.push_back({Phase::Moved, id, frameToDesign({px, py}), {}});
}
void GLView::handleTouchEnded(int id, float px, float py) {
    queue_.push_back({Phase::Ended, id, frameToDesign({px, py}), {}});
}
void GLView::handleTouchCancelled(int id, float px, float py) {
    queue_.push_back({Phase::Cancelled, id, frameToDesign({px, py}), {}});
}

void GLView::runAfterQueuedTouches(std::function<void()> callback) {
    if (callback) queue_.push_back({Phase::Call, 0, Vec2::ZERO, std::move(callback)});
}

void GLView::flushTouches() {
    // Touches queued by the handlers below belong to the next frame.
    std::deque<Queued> batch;
    batch.swap(queue_);
    Director* director = Director::getInstance();
    RefPtr<EventDispatcher> dispatcher(director->getEventDispatcher());
    RefPtr<GLView> keep(this);
    for (const Queued& q : batch) {
        if (q.phase == Phase::Call) {
            q.call();
            continue;
        }
        // Input is blocked during a transition; the claims are cancelled when it starts.
        if (director->isTransitionRunning()) continue;
        switch (q.phase) {
            case Phase::Began:
                dispatcher->dispatchTouchBegan(q.id, q.design);
                break;
            case Phase::Moved:
                dispatcher->dispatchTouchMoved(q.id, q.design);
                break;
            case Phase::Ended:
                dispatcher->dispatchTouchEnded(q.id, q.design);
                break;
            case Phase::Cancelled:
                dispatcher->dispatchTouchCancelled(q.id, q.design);
                break;
            case Phase::Call:
                break;
        }
    }
}

// --- Director ------------------------------------------------------------------

struct Director::Fade {
    RefPtr<Scene> out, in;
    double duration = 0;
    double elapsed = 0;
    bool switched = false;  // past half-way: `in` is the running scene
};

Director* Director::getInstance() {
    if (!s_director) s_director = new Director();
    return s_director;
}

void Director::destroyInstance() {
    Director* d = s_director;
    if (!d) return;
    // The instance stays reachable while the trees come down: node destructors still talk to
    // the scheduler, action manager and dispatcher.
    d->teardown();
    delete d;
    if (s_director == d) s_director = nullptr;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      eventDispatcher_(new EventDispatcher()),
      nullRenderer_(std::make_unique<NullRenderer>()) {
#if defined(__GLIBC__)
    // A frame makes and frees many small objects (actions, sprites). With the allocator's fast bins,
    // the first larger request after a busy stretch pays for merging every one of them at once, a
    // spike of hundreds of microseconds in one frame; without them the merging is spread over the frees.
    mallopt(M_MXFAST, 0);
#endif
}

Director::~Director() {
    // teardown() emptied them, so releasing them frees nothing that calls back.
    eventDispatcher_->release();
    actionManager_->release();
    scheduler_->release();
}

void Director::teardown() {
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    if (fade_) {
        fade_->out->cleanup();
        fade_->in->cleanup();
    }
    eventDispatcher_->removeAllEventListeners();
    {
        RefPtr<Scene> running = std::move(running_);
        RefPtr<Scene> next = std::move(next_);
        std::unique_ptr<Fade> fade = std::move(fade_);
        running_.reset();
        next_.reset();
    }
    auto hooks = std::move(frameEndHooks_);
    frameEndHooks_.clear();
    hooks.clear();
    // Whatever still runs or waits in the pool goes now, while every manager exists.
    for (int pass = 0; pass < 2; ++pass) {
        AutoreleasePool::instance().clear();
        actionManager_->removeAllActions();
        scheduler_->unscheduleAll();
        eventDispatcher_->removeAllEventListeners();
    }
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    NotificationCenter::destroyInstance();
    view_.reset();
    AutoreleasePool::instance().clear();
}

void Director::setOpenGLView(GLView* view) { view_ = view; }

Size Director::getVisibleSize() const { return view_ ? view_->getDesignResolutionSize() : Size::ZERO; }

Size Director::getWinSize() const { return getVisibleSize(); }

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        std::fprintf(stderr, "Director: runWithScene(nullptr) ignored\n");
        return;
    }
    if (running_ || fade_ || next_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        std::fprintf(stderr, "Director: replaceScene(nullptr) ignored\n");
        return;
    }
    next_ = scene;
    nextFade_ = -1;
}

void Director::replaceSceneWithFade(float duration, Scene* scene) {
    if (!scene) {
        std::fprintf(stderr, "Director: replaceSceneWithFade(nullptr) ignored\n");
        return;
    }
    next_ = scene;
    nextFade_ = std::isfinite(duration) ? std::max(0.0, static_cast<double>(duration)) : 0.0;
}

Scene* Director::getRunningScene() const { return running_.get(); }

bool Director::isTransitionRunning() const { return fade_ != nullptr || (next_ && nextFade_ >= 0); }

void Director::setNextScene() {
    if (!next_) return;
    RefPtr<Scene> incoming = std::move(next_);
    next_.reset();
    double fade = nextFade_;
    nextFade_ = -1;
    if (fade_) finishFade();
    if (incoming == running_.get()) return;

    // Claims made in the old scene end before its nodes leave.
    eventDispatcher_->cancelAllTouches();
    if (fade >= 0 && running_) {
        fade_ = std::make_unique<Fade>();
        fade_->out = running_;
        fade_->in = incoming;
        fade_->duration = fade;
        running_->onExitTransitionDidStart();
        return;
    }
    RefPtr<Scene> old = std::move(running_);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    running_ = incoming;
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::switchFadeScenes() {
    fade_->switched = true;
    fade_->out->onExit();
    running_ = fade_->in;
    fade_->in->onEnter();
}

void Director::advanceFade(double dt) {
    if (!fade_) return;
    fade_->elapsed += dt;
    if (!fade_->switched && fade_->elapsed + kTimeEpsilon >= fade_->duration * 0.5) switchFadeScenes();
    // onEnter may have asked for another scene, which finished this fade already.
    if (fade_ && fade_->elapsed + kTimeEpsilon >= fade_->duration) finishFade();
}

void Director::finishFade() {
    if (!fade_->switched) switchFadeScenes();
    std::unique_ptr<Fade> fade = std::move(fade_);
    fade->in->onEnterTransitionDidFinish();
    fade->out->cleanup();
}

void Director::setRenderer(Renderer* r) { renderer_ = r; }

Renderer* Director::getRenderer() const { return renderer_ ? renderer_ : nullRenderer_.get(); }

void Director::drawScene() {
    Renderer& r = *getRenderer();
    Size design = getVisibleSize();
    r.beginFrame(design);
    if (running_) running_->visit(r, AffineTransform::IDENTITY, 0.0f);
    if (fade_) {
        // Black rises to opaque at half-way, then clears over the incoming scene.
        double half = fade_->duration * 0.5;
        double t = half > 0 ? std::clamp(fade_->elapsed / half, 0.0, 2.0) : 1.0;
        double alpha = t <= 1.0 ? t : 2.0 - t;
        auto a = static_cast<uint8_t>(std::lround(alpha * 255.0));
        r.drawSolidRect(Rect(Vec2::ZERO, design), Color4B(0, 0, 0, a), AffineTransform::IDENTITY,
                        kOverlayGlobalZ);
    }
    r.endFrame();
}

void Director::step(double dt) {
    if (inStep_) return;  // a handler that steps the loop again would run frames inside a frame
    if (!animating_) {
        AutoreleasePool::instance().clear();
        return;
    }
    inStep_ = true;
    if (!(dt > 0)) dt = 0;  // negative or NaN
    totalTime_ += dt;
    ++frames_;

    setNextScene();
    if (view_) {
        RefPtr<GLView> view = view_;
        view->flushTouches();
    }
    scheduler_->update(dt);
    actionManager_->update(dt);
    advanceFade(dt);
    drawScene();
    for (size_t i = 0; i < frameEndHooks_.size(); ++i) {
        auto hook = frameEndHooks_[i];
        if (hook) hook();
    }
    AutoreleasePool::instance().clear();
    inStep_ = false;
}

void Director::end() { ended_ = true; }

void Director::addFrameEndHook(std::function<void()> hook) {
    if (hook) frameEndHooks_.push_back(std::move(hook));
}

}  // namespace eng
