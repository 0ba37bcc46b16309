#pragma once

#include <functional>
#include <string>

#include "eng/base/ref.h"

namespace eng {

// Timers and per-frame updates, keyed by (target, key). Time is accumulated in double.
// An interval timer fires once for each whole interval elapsed (at most a few per frame),
// each call receiving the interval; interval 0 fires every frame with the frame's dt.
// Adding, removing or rescheduling from inside a callback is safe; scheduling an existing
// key again updates its interval, repeat and delay instead of adding a second timer.
class Scheduler : public Ref {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffe;
    // Timers per frame at most, so a long hitch does not run a timer hundreds of times.
    static constexpr int kMaxFiresPerFrame = 8;

    Scheduler();
    ~Scheduler() override;

    // repeat: extra runs after the first (REPEAT_FOREVER for no end); delay before the first.
    void schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    // update(dt) every frame, lower priority first; one per target.
    void scheduleUpdate(void* target, int priority, bool paused, const std::function<void(float)>& update);
    void unscheduleUpdate(void* target);

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Runs a function on the main thread at the start of the next frame (thread-safe).
    void performFunctionInMainThread(std::function<void()> fn);

    void update(double dt);

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace eng
