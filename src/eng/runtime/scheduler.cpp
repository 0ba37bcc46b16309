/*
 * Drives timers and per-frame updates from update(dt), which runs queued functions first, then the
 * updates by priority, then the timers. The lists of unique_ptr own the entries, while the
 * per-target records hold raw pointers used for lookup, pausing and bulk removal. Removal
 * therefore takes two steps: an entry is marked and unlinked from its record, and purge() frees it
 * later, once no pass is running. The queue of functions is the one part guarded by a mutex;
 * timers, updates and records have no locking.
 */
#include "eng/runtime/scheduler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {
// A timer is due when its accumulated time reaches the interval within this tolerance, so
// float intervals such as 0.014 do not lose a firing to rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scheduler::Impl {
    struct Timer {
        Callback callback;
        void* target = nullptr;
        std::string key;
        double interval = 0;
        double delay = 0;
        // Time since the last firing, or since scheduling while inDelay is set. Firing subtracts
        // the period instead of zeroing it, so the remainder carries over.
        double elapsed = 0;
        unsigned repeat = 0;
        // Counts the firing that ends the delay too.
        unsigned fired = 0;
        bool inDelay = false;
        bool removed = false;
    };
    struct Update {
        std::function<void(float)> callback;
        void* target = nullptr;
        int priority = 0;
        bool removed = false;
    };
    // One per target with something scheduled. Its pointers do not own, so they must be cleared
    // before purge() frees the entries.
    struct TargetRecord {
        bool paused = false;
        std::vector<Timer*> timers;
        Update* update = nullptr;
    };

    std::vector<std::unique_ptr<Timer>> timers;         // order of scheduling
    std::vector<std::unique_ptr<Update>> updates;       // by priority, then order of scheduling
    std::vector<std::unique_ptr<Update>> addedUpdates;  // scheduled during update(), merged after it
    std::unordered_map<void*, TargetRecord> targets;
    bool updating = false;

    // Guards only `functions`, which other threads may fill.
    std::mutex functionsMutex;
    std::vector<std::function<void()>> functions;

    // `paused` counts only for a target that has no record yet. A target already known keeps its
    // present state, whatever the caller passes.
    TargetRecord& record(void* target, bool paused) {
        auto [it, inserted] = targets.try_emplace(target);
        if (inserted) it->second.paused = paused;
        return it->second;
    }

    // Erasing the record also forgets the paused flag, so a target scheduled afresh starts with
    // the flag given then.
    void dropRecordIfEmpty(void* target) {
        auto it = targets.find(target);
        if (it != targets.end() && it->second.timers.empty() && !it->second.update) targets.erase(it);
    }

    bool isPaused(void* target) const {
        auto it = targets.find(target);
        return it != targets.end() && it->second.paused;
    }

    static bool runsForever(const Timer& t) { return t.repeat == REPEAT_FOREVER; }

    // Frees the entries marked removed. Callbacks may own references whose release runs more
    // scheduler calls, so the dead entries are moved out before they are destroyed.
    void purge() {
        // During a pass, update() walks these lists and runTimer() holds a raw pointer, so freeing
        // waits for the purge at the end of update().
        if (updating) return;
        std::vector<std::unique_ptr<Timer>> deadTimers;
        std::vector<std::unique_ptr<Update>> deadUpdates;
        auto t =
            std::stable_partition(timers.begin(), timers.end(), [](const auto& p) { return !p->removed; });
        std::move(t, timers.end(), std::back_inserter(deadTimers));
        timers.erase(t, timers.end());
        auto u =
            std::stable_partition(updates.begin(), updates.end(), [](const auto& p) { return !p->removed; });
        std::move(u, updates.end(), std::back_inserter(deadUpdates));
        updates.erase(u, updates.end());
    }

    void insertUpdate(std::unique_ptr<Update> entry) {
        // upper_bound puts the entry after those of equal priority: a new 0 in -1, 0, 0, 3 lands
        // just before the 3.
        auto pos = std::upper_bound(updates.begin(), updates.end(), entry->priority,
                                    [](int p, const std::unique_ptr<Update>& e) { return p < e->priority; });
        updates.insert(pos, std::move(entry));
    }

    // Marks and unlinks without freeing, so runTimer() can still read the timer afterwards. The
    // record may be gone when this returns.
    void removeTimer(Timer* t) {
        t->removed = true;
        auto it = targets.find(t->target);
        if (it == targets.end()) return;
        auto& list = it->second.timers;
        list.erase(std::remove(list.begin(), list.end(), t), list.end());
        dropRecordIfEmpty(t->target);
    }

    // Calls the timer's callback with a copy, so a callback that reschedules its own key
    // (replacing the stored function) is not destroyed while it runs.
    static void fire(Timer* t, float arg) {
        Callback cb = t->callback;
        if (cb) cb(arg);
    }

    // Example: delay 0.25, interval 0.1 and a first frame of 0.4 fire twice. The delay's firing
    // gets 0.25 and leaves 0.15, the next gets 0.1 and leaves 0.05 for later frames.
    void runTimer(Timer* t, double dt) {
        t->elapsed += dt;
        int fires = 0;
        // Example of the cap: interval 0.1 and a frame of 1.05 fire 8 times and leave 0.25; the
        // fmod below cuts that to 0.05, dropping two firings.
        while (!t->removed && fires < kMaxFiresPerFrame) {
            double arg;
            if (t->inDelay) {
                if (t->elapsed + kTimeEpsilon < t->delay) break;
                t->elapsed -= t->delay;
                t->inDelay = false;
                arg = t->delay;
            } else if (t->interval <= 0) {
                // Every frame: once, with the frame's time.
                if (fires > 0) break;
                t->elapsed = 0;
                arg = dt;
            } else {
                if (t->elapsed + kTimeEpsilon < t->interval) break;
                // The tolerance can leave this slightly below zero. The debt carries into the next
                // interval, so firing early does not add up to drift.
                t->elapsed -= t->interval;
                arg = t->interval;
            }
            ++fires;
            ++t->fired;
            fire(t, static_cast<float>(arg));
            // The callback may have unscheduled this timer, which is then already unlinked.
            if (t->removed) break;
            // `repeat` counts the extra runs: 0 stops after the first firing, 2 after the third.
            if (!runsForever(*t) && t->fired > t->repeat) {
                removeTimer(t);
                break;
            }
            // Reached with interval 0, also right after a delay ended; the next frame's firing
            // discards the time left over.
            if (t->interval <= 0 && !t->inDelay) break;
        }
        // A long hitch: drop the backlog (keeping the phase) rather than catching up later.
        if (!t->removed && !t->inDelay && t->interval > 0 && t->elapsed + kTimeEpsilon >= t->interval)
            t->elapsed = std::fmod(t->elapsed, t->interval);
    }
};

Scheduler::Scheduler() : impl_(new Impl) {}

Scheduler::~Scheduler() {
    // Runs while impl_ is still set, so scheduler calls made by released callbacks find emptied
    // but valid lists.
    unscheduleAll();
    // Anything released while the lists were cleared is gone now; free the records themselves.
    Impl* impl = impl_;
    // Cleared before the delete, so calls made while the queued functions are destroyed return at
    // their impl_ check.
    impl_ = nullptr;
    delete impl;
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!impl_) return;
    // Negative values become 0, which means every frame. With 0.0 as the first argument, std::max
    // also turns NaN into 0.
    double iv = std::max(0.0, static_cast<double>(interval));
    double dl = std::max(0.0, static_cast<double>(delay));
    auto& rec = impl_->record(target, paused);
    for (Impl::Timer* t : rec.timers) {
        if (t->key != key) continue;
        // Same key again: update it in place, keeping the time it has accumulated.
        t->callback = callback;
        t->interval = iv;
        // Runs already made still count: after 3 firings, a new repeat of 5 leaves 3 more.
        t->repeat = repeat;
        // Once the delay is over, a new one has no effect.
        if (t->inDelay) t->delay = dl;
        return;
    }
    auto timer = std::make_unique<Impl::Timer>();
    timer->callback = callback;
    timer->target = target;
    timer->key = key;
    timer->interval = iv;
    timer->delay = dl;
    timer->repeat = repeat;
    timer->inDelay = dl > 0;
    rec.timers.push_back(timer.get());
    // The vector may reallocate during a pass, but the timers themselves stay where they are on
    // the heap.
    impl_->timers.push_back(std::move(timer));
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (!impl_) return;
    auto it = impl_->targets.find(target);
    if (it == impl_->targets.end()) return;
    for (Impl::Timer* t : it->second.timers) {
        if (t->key == key) {
            // This changes the list being walked and may erase its record, hence the return
            // straight after.
            impl_->removeTimer(t);
            impl_->purge();
            return;
        }
    }
}

void Scheduler::unscheduleAllForTarget(void* target) {
    if (!impl_) return;
    auto it = impl_->targets.find(target);
    if (it == impl_->targets.end()) return;
    for (Impl::Timer* t : it->second.timers) t->removed = true;
    if (it->second.update) it->second.update->removed = true;
    // The record goes before the purge, because its pointers would otherwise outlive the entries.
    impl_->targets.erase(it);
    impl_->purge();
}

void Scheduler::unscheduleAll() {
    if (!impl_) return;
    for (auto& t : impl_->timers) t->removed = true;
    for (auto& u : impl_->updates) u->removed = true;
    for (auto& u : impl_->addedUpdates) u->removed = true;
    impl_->targets.clear();
    // Held in a local until the end, so callbacks are destroyed only after every list is
    // consistent.
    auto added = std::move(impl_->addedUpdates);
    impl_->addedUpdates.clear();
    impl_->purge();
    added.clear();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    if (!impl_) return false;
    auto it = impl_->targets.find(const_cast<void*>(target));
    if (it == impl_->targets.end()) return false;
    for (const Impl::Timer* t : it->second.timers)
        if (t->key == key) return true;
    return false;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused,
                               const std::function<void(float)>& update) {
    if (!impl_) return;
    auto& rec = impl_->record(target, paused);
    if (rec.update) {
        // With the same priority the entry keeps its place. Another priority needs a new position,
        // so the old entry is retired and a new one made; during a pass that one first runs in the
        // next frame.
        if (rec.update->priority == priority) {
            rec.update->callback = update;
            return;
        }
        rec.update->removed = true;
        rec.update = nullptr;
        impl_->purge();
    }
    auto entry = std::make_unique<Impl::Update>();
    entry->callback = update;
    entry->target = target;
    entry->priority = priority;
    // Looked up again: the purge may destroy a callback whose release runs scheduler calls, and
    // these could erase the record behind `rec`.
    impl_->targets[target].update = entry.get();
    if (impl_->updating)
        impl_->addedUpdates.push_back(std::move(entry));
    else
        impl_->insertUpdate(std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
    if (!impl_) return;
    auto it = impl_->targets.find(target);
    if (it == impl_->targets.end() || !it->second.update) return;
    it->second.update->removed = true;
    it->second.update = nullptr;
    impl_->dropRecordIfEmpty(target);
    impl_->purge();
}

// Does nothing for a target with nothing scheduled. Paused timers gather no time, so they resume
// where they stopped.
void Scheduler::pauseTarget(void* target) {
    if (!impl_) return;
    auto it = impl_->targets.find(target);
    if (it != impl_->targets.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(void* target) {
    if (!impl_) return;
    auto it = impl_->targets.find(target);
    if (it != impl_->targets.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(void* target) const { return impl_ && impl_->isPaused(target); }

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    if (!impl_ || !fn) return;
    std::lock_guard<std::mutex> lock(impl_->functionsMutex);
    impl_->functions.push_back(std::move(fn));
}

void Scheduler::update(double dt) {
    // A callback that calls update() during the pass gets no nested pass.
    if (!impl_ || impl_->updating) return;
    if (!(dt > 0)) dt = 0;  // also catches NaN
    Impl& im = *impl_;

    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(im.functionsMutex);
        // Swapped out so the functions run without the lock; one that queues another does not
        // deadlock, and the new one waits for the next frame.
        functions.swap(im.functions);
    }
    for (auto& fn : functions) fn();
    functions.clear();

    im.updating = true;
    // Entries added during this pass wait for the next frame: new updates go to addedUpdates,
    // new timers are appended past `count`.
    for (size_t i = 0; i < im.updates.size(); ++i) {
        Impl::Update* u = im.updates[i].get();
        if (u->removed || im.isPaused(u->target)) continue;
        // A copy, since the callback may call scheduleUpdate() for its own target and overwrite
        // the stored function while it runs.
        auto cb = u->callback;
        if (cb) cb(static_cast<float>(dt));
    }
    // Taken after the updates have run, so a timer scheduled by one of them still runs in this
    // frame; those scheduled by timer callbacks lie past it.
    size_t count = im.timers.size();
    for (size_t i = 0; i < count && i < im.timers.size(); ++i) {
        Impl::Timer* t = im.timers[i].get();
        if (t->removed || im.isPaused(t->target)) continue;
        im.runTimer(t, dt);
    }
    // Must come before the purge, which does nothing while the flag is set.
    im.updating = false;

    auto added = std::move(im.addedUpdates);
    im.addedUpdates.clear();
    for (auto& entry : added)
        if (!entry->removed) im.insertUpdate(std::move(entry));
    im.purge();
}

}  // namespace eng
