#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/base/geometry.h"
#include "eng/base/ref.h"

namespace eng {

class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;
class Renderer;

// The host's view: the window (or a headless stand-in) with its frame size in pixels and the
// design resolution, stretched to it (exact fit: x and y scale independently).
class GLView : public Ref {
  public:
    static GLView* create(const std::string& name, const Size& frameSize);
    bool init(const std::string& name, const Size& frameSize);

    const std::string& getViewName() const { return name_; }
    void setFrameSize(const Size& s);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float w, float h);
    const Size& getDesignResolutionSize() const { return designSize_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    Vec2 frameToDesign(Vec2 framePixel) const;  // frame pixels are top-left origin, y down
    Vec2 designToFrame(Vec2 designPoint) const;

    // Touches in frame-buffer pixels, as a touch screen delivers them. They are queued and
    // dispatched at the start of the next frame, so calling these from a handler is safe.
    void handleTouchBegan(int id, float px, float py);
    void handleTouchMoved(int id, float px, float py);
    void handleTouchEnded(int id, float px, float py);
    void handleTouchCancelled(int id, float px, float py);
    // Runs `callback` right after the touches queued so far have been dispatched (at the start of the
    // next frame), so a caller can undo a change it made only for the sake of its own synthetic touch.
    void runAfterQueuedTouches(std::function<void()> callback);

    // Applies the queued touches (the Director calls this first in a frame).
    void flushTouches();
    size_t pendingTouches() const { return queue_.size(); }

  protected:
    friend class Factory;
    GLView() = default;

  private:
    void updateScale();
    enum class Phase { Began, Moved, Ended, Cancelled, Call };
    struct Queued {
        Phase phase;
        int id;
        Vec2 design;
        std::function<void()> call;
    };
    std::string name_;
    Size frameSize_, designSize_;
    float scaleX_ = 1, scaleY_ = 1;
    std::deque<Queued> queue_;
};

// Runs the frame loop: queued touches, scheduler timers and updates, actions, drawing,
// then the autorelease pool is drained.
class Director {
  public:
    static Director* getInstance();
    // Tears down scenes, scheduler, actions, listeners and caches (tests call it between cases).
    static void destroyInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // Visible size = design resolution (exact fit shows all of it).
    Size getVisibleSize() const;
    Size getWinSize() const;

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Fades out to black and in to the new scene over `duration`, starting at the next frame;
    // input is blocked from this call until the fade ends (touches are dropped and claimed ones
    // cancelled). The outgoing scene keeps running until half-way, then exits and the incoming one
    // enters and becomes the running scene; the outgoing one is released when the fade ends.
    // A newer replacement request completes a fade in progress first.
    void replaceSceneWithFade(float duration, Scene* scene);
    Scene* getRunningScene() const;
    bool isTransitionRunning() const;

    // One frame of dt seconds.
    void step(double dt);
    // The host's loop asks this each frame; false after end().
    bool isRunning() const { return !ended_; }
    void end();
    // Freezes and resumes the frame loop (timers and actions do not advance while stopped).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // The renderer that draws frames; defaults to a NullRenderer. Not owned.
    void setRenderer(Renderer* r);
    Renderer* getRenderer() const;
    // The renderer render textures draw through: the frame renderer, unless a host that draws no
    // frames (a headless run) gives one that fills pixels, so that captures still hold them. Not owned.
    void setCaptureRenderer(Renderer* r) { captureRenderer_ = r; }
    Renderer* getCaptureRenderer() const { return captureRenderer_ ? captureRenderer_ : getRenderer(); }
    // Draws the running scene (and a fading one) once more into the current renderer.
    void drawScene();

    double getTotalTime() const { return totalTime_; }
    unsigned long getTotalFrames() const { return frames_; }
    // True while step() runs a frame (touch handlers, timers, actions, drawing, frame-end hooks).
    bool isInFrame() const { return inStep_; }

    // Called once after each frame (hosts use it to merge platform state).
    void addFrameEndHook(std::function<void()> hook);

  private:
    Director();
    ~Director();
    void setNextScene();
    void advanceFade(double dt);
    void switchFadeScenes();
    void finishFade();
    void teardown();

    RefPtr<GLView> view_;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    std::unique_ptr<Renderer> nullRenderer_;
    Renderer* renderer_ = nullptr;
    Renderer* captureRenderer_ = nullptr;

    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    double nextFade_ = -1;  // fade duration of the pending replacement; < 0 means a plain replace
    struct Fade;
    std::unique_ptr<Fade> fade_;

    double interval_ = 1.0 / 60.0;
    double totalTime_ = 0;
    unsigned long frames_ = 0;
    bool ended_ = false;
    bool animating_ = true;
    bool inStep_ = false;
    std::vector<std::function<void()>> frameEndHooks_;
};

}  // namespace eng
