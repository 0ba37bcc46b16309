/*
 * Plays skeleton animations on numbered tracks, each with a current entry and a queue, and tells
 * listeners about starts, events, completed cycles and ends. update() gives the frame's time to
 * advanceTrack(), which can pass through several entries in one frame, while advanceEntry() moves
 * a single entry and fires what it passes. Listeners may change tracks or stop the node in the
 * middle of this, so both check stillCurrent() after each call to one. Replaced entries wait in
 * retired_ so that pointers to them stay valid for the rest of the frame.
 */
#include "eng/skeleton/skeleton_animation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

namespace eng {

namespace {

// Slack in seconds for comparing summed frame times; without it a rounding error could push an
// event or a handover into the next frame.
constexpr double kTimeEpsilon = 1e-6;

void warnOnce(const std::string& key, const std::string& message) {
    // The set is shared by every skeleton in the process, so keys for slots and animations start
    // with the file name and use different separators.
    static std::unordered_set<std::string> warned;
    if (warned.insert(key).second) std::fprintf(stderr, "[skeleton] %s\n", message.c_str());
}

// Used whenever there is no loaded data, so the other methods can use data_ without a null check.
const std::shared_ptr<const SkeletonData>& emptyData() {
    static const std::shared_ptr<const SkeletonData> empty = SkeletonData::parse(R"({"animations": []})");
    return empty;
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skelFile,
                                                     const std::string& atlasFile, float scale) {
    return createWith<SkeletonAnimation>(
        [&](SkeletonAnimation& skeleton) { return skeleton.initWithFile(skelFile, atlasFile, scale); });
}

SkeletonAnimation* SkeletonAnimation::createWithBinaryFile(const std::string& skelFile,
                                                           const std::string& atlasFile, float scale) {
    return createWithFile(skelFile, atlasFile, scale);
}

SkeletonAnimation::SkeletonAnimation() { adoptData(emptyData()); }
SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::initWithFile(const std::string& skelFile, const std::string& atlasFile, float scale) {
    (void)atlasFile;
    file_ = skelFile;
    scale_ = scale > 0 ? scale : 1.0f;
    auto data = SkeletonData::load(skelFile);
    adoptData(data ? data : emptyData());
    // A failed load still succeeds here: the caller gets a skeleton without animations instead of
    // a null node.
    return true;
}

void SkeletonAnimation::adoptData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    data_->setupPose(pose_);
    world_.resize(data_->getBones().size());
    slotColors_.clear();
    // slotColors_ runs parallel to the data's slots, so an index from findSlot() fits both.
    for (const SkeletonSlot& slot : data_->getSlots()) slotColors_.push_back(slot.color);
    vertices_.reserve(data_->getVertices().size());
    poseDirty_ = true;
}

// --- slots --------------------------------------------------------------------

bool SkeletonAnimation::setSlotColor(const std::string& slot, const Color4B& color) {
    const int i = data_->findSlot(slot);
    if (i < 0) {
        warnOnce(file_ + "@" + slot, "skeleton \"" + file_ + "\" has no slot \"" + slot + "\"");
        return false;
    }
    slotColors_[static_cast<size_t>(i)] = color;
    return true;
}

Color4B SkeletonAnimation::getSlotColor(const std::string& slot) const {
    const int i = data_->findSlot(slot);
    return i < 0 ? Color4B::WHITE : slotColors_[static_cast<size_t>(i)];
}

// --- tracks -------------------------------------------------------------------

SkeletonAnimation::Track* SkeletonAnimation::trackAt(int index, bool create) {
    if (index < 0 || index >= kMaxTracks) {
        warnOnce("track" + std::to_string(index), "track " + std::to_string(index) + " is out of range");
        return nullptr;
    }
    if (static_cast<size_t>(index) >= tracks_.size()) {
        if (!create) return nullptr;
        // Asking for track 2 first also creates tracks 0 and 1, which stay without an entry and
        // are skipped by advanceTrack(). Since a listener can make tracks_ grow this way,
        // advanceTrack() indexes it again after listener calls instead of keeping a reference.
        tracks_.resize(static_cast<size_t>(index) + 1);
    }
    return &tracks_[static_cast<size_t>(index)];
}

std::shared_ptr<TrackEntry> SkeletonAnimation::makeEntry(const std::string& name, bool loop) {
    const SkeletonAnimationData* anim = data_->findAnimation(name);
    if (!anim) {
        warnOnce(file_ + "#" + name, "skeleton \"" + file_ + "\" has no animation \"" + name + "\"");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    // The entry only points at the animation, so data_ must outlive it.
    e->animation_ = anim;
    e->loop_ = loop;
    return e;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    Track* t = trackAt(track, true);
    if (!t) return nullptr;
    auto e = makeEntry(name, loop);
    // An unknown name returns before the track is touched, so the current animation plays on.
    if (!e) return nullptr;
    // Outside a frame nobody can still hold an entry that an earlier call replaced.
    if (!inUpdate_) retired_.clear();
    std::shared_ptr<TrackEntry> old = std::move(t->current);
    for (auto& q : t->queue) retired_.push_back(std::move(q));
    t->queue.clear();
    // The new generation tells an advanceTrack() or advanceEntry() still running on this track
    // that its entry has been replaced.
    ++t->generation;
    t->current = e;
    poseDirty_ = true;
    if (old) {
        retired_.push_back(old);
        // The new entry is already in place, so an end listener that calls getCurrent() sees it.
        // The local pointer keeps the old entry alive even if that listener calls setAnimation()
        // again and clears retired_.
        if (old->started_) fireEnd(*old);
    }
    return e.get();
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    Track* t = trackAt(track, true);
    if (!t) return nullptr;
    auto e = makeEntry(name, loop);
    if (!e) return nullptr;
    if (!t->current) {
        // With nothing to follow, the delay is a plain waiting time, and a negative one counts as
        // 0.
        e->wait_ = std::max(0.0f, delay);
        t->current = e;
        poseDirty_ = true;
        return e.get();
    }
    const TrackEntry& prev = t->queue.empty() ? *t->current : *t->queue.back();
    const double d = prev.getDuration();
    if (delay > 0) {
        // startAt_ is measured on the previous entry's track time. A positive delay is used as it
        // stands, so 0.5 cuts a 2 second animation short at 0.5.
        e->startAt_ = delay;
    } else if (d <= 0) {
        e->startAt_ = prev.trackTime_;
    } else if (prev.loop_) {
        // The handover is at the end of the running cycle, shifted by a delay that is zero or
        // negative here. A 2 second loop in its second cycle (cycle_ 1) with delay -0.5 gives 2 *
        // 2 - 0.5 = 3.5.
        e->startAt_ = static_cast<double>(prev.cycle_ + 1) * d + delay;
    } else {
        // A one-shot that ended at 2 and has been held until 5 hands over from 5, not from a time
        // already past.
        e->startAt_ = std::max(d, prev.trackTime_) + delay;
    }
    t->queue.push_back(e);
    return e.get();
}

// The caller does not own the result. Once replaced, an entry is held by retired_ only until the
// update ends or, outside one, until the next setAnimation().
TrackEntry* SkeletonAnimation::getCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current.get();
}

void SkeletonAnimation::setToSetupPose() {
    setupPose_ = true;
    poseDirty_ = true;
}

// --- playing ------------------------------------------------------------------

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    const double delta = static_cast<double>(dt) * timeScale_;
    // A listener may remove this node; keep it alive until the frame ends.
    retain();
    autorelease();
    inUpdate_ = true;
    // The forced setup pose lasts until time moves on, so a skeleton with time scale 0 keeps it.
    if (delta > 0) setupPose_ = false;
    poseDirty_ = true;
    // The size is read again on each step, so a track that a listener adds is advanced in this
    // same frame.
    for (size_t i = 0; i < tracks_.size() && running_; ++i) advanceTrack(static_cast<int>(i), delta);
    inUpdate_ = false;
    retired_.clear();
}

// Only setAnimation() changes the generation. Queueing with addAnimation() from a listener
// therefore does not interrupt the frame.
bool SkeletonAnimation::stillCurrent(int index, unsigned generation) const {
    return running_ && static_cast<size_t>(index) < tracks_.size() &&
           tracks_[static_cast<size_t>(index)].generation == generation;
}

void SkeletonAnimation::advanceTrack(int index, double delta) {
    const unsigned generation = tracks_[static_cast<size_t>(index)].generation;
    double remaining = delta;
    // Each pass consumes one queued entry; the bound only guards against a pathological queue.
    for (int pass = 0; pass < 1000; ++pass) {
        // This copy keeps the entry alive while listeners run, even if one of them replaces it.
        std::shared_ptr<TrackEntry> cur = tracks_[static_cast<size_t>(index)].current;
        if (!cur) return;
        if (!cur->started_) {
            if (cur->wait_ > remaining + kTimeEpsilon) {
                cur->wait_ -= remaining;
                return;
            }
            // Time left after the wait goes to the animation: a wait of 0.2 in a 0.5 frame leaves
            // 0.3.
            remaining = std::max(0.0, remaining - cur->wait_);
            cur->wait_ = 0;
            cur->started_ = true;
            fireStart(*cur);
            if (!stillCurrent(index, generation)) return;
        }
        const double target = cur->trackTime_ + remaining;
        auto& queue = tracks_[static_cast<size_t>(index)].queue;
        std::shared_ptr<TrackEntry> next = queue.empty() ? nullptr : queue.front();
        if (!next || target + kTimeEpsilon < next->startAt_) {
            advanceEntry(index, *cur, target);
            return;
        }
        // The queued entry takes over inside this frame; the rest of the frame's time is its own.
        const double handover = std::max(next->startAt_, cur->trackTime_);
        if (!advanceEntry(index, *cur, handover)) return;
        // With the current entry at 1.9, a 0.3 frame and startAt_ 2.0, the target is 2.2, so the
        // next entry gets 0.2.
        remaining = std::max(0.0, target - handover);
        Track& t = tracks_[static_cast<size_t>(index)];
        t.queue.pop_front();  // still `next`: only setAnimation clears the queue, and it bumps the generation
        t.current = next;
        retired_.push_back(cur);
        // The next entry is current by now but starts in the following pass, so listeners hear the
        // end before the start.
        fireEnd(*cur);
        if (!stillCurrent(index, generation)) return;
    }
}

// Moves one entry to the given track time, firing events and completions on the way. False means a
// listener replaced the entry or stopped the node, and the caller must leave the track alone.
bool SkeletonAnimation::advanceEntry(int index, TrackEntry& e, double to) {
    const unsigned generation = tracks_[static_cast<size_t>(index)].generation;
    to = std::max(to, e.trackTime_);
    const auto& events = e.animation_->events;
    const double d = e.animation_->duration;

    if (d <= kTimeEpsilon) {
        // A zero-length animation completes once, or once per frame while it loops.
        if (!(e.completed_ && !e.loop_)) {
            for (; e.nextEvent_ < events.size(); ++e.nextEvent_) {
                fireEvent(e, events[e.nextEvent_]);
                if (!stillCurrent(index, generation)) return false;
            }
            completeCycle(e);
            if (!stillCurrent(index, generation)) return false;
        }
        e.trackTime_ = to;
        return true;
    }

    // One pass per cycle. For a 1 second loop with an event at 0.5, going from 0.4 to 1.6 fires
    // the event, completes the cycle at 1.0 and fires the event again at 1.5.
    while (true) {
        const double cycleStart = static_cast<double>(e.cycle_) * d;
        const double cycleEnd = cycleStart + d;
        const double limit = std::min(to, cycleEnd);
        while (e.nextEvent_ < events.size() &&
               cycleStart + events[e.nextEvent_].time <= limit + kTimeEpsilon) {
            // The index moves on before the listener runs, so the event is not fired twice. Events
            // are taken in list order and have to be sorted by time.
            const SkeletonEvent& ev = events[e.nextEvent_++];
            // The listener sees the track time of the event itself, not that of the end of the
            // frame.
            e.trackTime_ = std::max(e.trackTime_, cycleStart + ev.time);
            fireEvent(e, ev);
            if (!stillCurrent(index, generation)) return false;
        }
        if (e.completed_ && !e.loop_) break;  // a finished one-shot holds its last pose
        if (to + kTimeEpsilon < cycleEnd) break;
        e.trackTime_ = std::max(e.trackTime_, cycleEnd);
        completeCycle(e);
        if (!stillCurrent(index, generation)) return false;
        if (!e.loop_) break;
    }
    e.trackTime_ = std::max(e.trackTime_, to);
    return true;
}

void SkeletonAnimation::fire(const EntryListener& listener, TrackEntry& e) {
    if (!listener) return;
    EntryListener call = listener;  // the listener may replace itself
    call(&e);
}

void SkeletonAnimation::fireStart(TrackEntry& e) { fire(startListener_, e); }
// A cycle ends: a looping entry goes on with the next one, its events from the first again.
void SkeletonAnimation::completeCycle(TrackEntry& e) {
    e.completed_ = true;
    if (e.loop_) {
        // The counters move before the listener is called, so an addAnimation() made there with
        // delay 0 on a loop lets one more full cycle play.
        ++e.cycle_;
        e.nextEvent_ = 0;
    }
    fire(completeListener_, e);
}

void SkeletonAnimation::fireEnd(TrackEntry& e) { fire(endListener_, e); }

void SkeletonAnimation::fireEvent(TrackEntry& e, const SkeletonEvent& ev) {
    if (!eventListener_) return;
    // Copied for the same reason as in fire(): the listener may replace itself while it runs.
    EventListener call = eventListener_;
    call(&e, ev);
}

}  // namespace eng
