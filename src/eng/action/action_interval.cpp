// Composite and timing actions: sequences, spawns, repeats, speed, delays and retargeted actions.
#include "eng/action/action_interval.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "eng/action/action_interval_internal.h"

namespace eng {

using interval_internal::build;

namespace {

// The result holds plain pointers, so pass it straight to createWithVector, where the new
// composite takes its own references.
std::vector<FiniteTimeAction*> cloneList(const std::vector<RefPtr<FiniteTimeAction>>& list) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(list.size());
    for (const auto& a : list) out.push_back(a->clone());
    return out;
}

// Reversed parts, or an empty list when one of them has no reverse.
std::vector<FiniteTimeAction*> reverseList(const std::vector<RefPtr<FiniteTimeAction>>& list,
                                           bool backwards) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(list.size());
    for (const auto& a : list) {
        FiniteTimeAction* r = a->reverse();
        // One part without a reverse fails the whole list. Callers deal with an empty composite
        // beforehand, so for them an empty result can only mean failure.
        if (!r) return {};
        out.push_back(r);
    }
    // A sequence must also play its parts last to first. The parts of a spawn start together and
    // keep their order.
    if (backwards) std::reverse(out.begin(), out.end());
    return out;
}

// Emptied lists of parts with their room, for the next sequences and spawns: a turn makes them by
// the dozen, and a list of its own would cost each an allocation. Never destroyed, since an action
// may end in the teardown after static objects are gone; at most kSpareLists are kept.
constexpr std::size_t kSpareLists = 1024;
using PartList = std::vector<RefPtr<FiniteTimeAction>>;

std::vector<PartList>& spareLists() {
    static auto* lists = new std::vector<PartList>();
    return *lists;
}

// Moves the room of a spare list into a new composite's list. With none to spare the list stays as
// it is and allocates when it is first reserved.
void takeSpareList(PartList& list) {
    std::vector<PartList>& spare = spareLists();
    if (spare.empty()) return;
    list = std::move(spare.back());
    spare.pop_back();
}

void giveSpareList(PartList& list) {
    // Releasing the parts may end nested sequences, which give their own lists back first.
    list.clear();
    // The count is read after the clear, because nested composites may just have added theirs:
    // with 1023 spare, one nested list makes 1024 and this one is simply freed. A list without
    // capacity has no room worth keeping.
    std::vector<PartList>& spare = spareLists();
    if (spare.size() < kSpareLists && list.capacity() > 0) spare.push_back(std::move(list));
}

}  // namespace

// --- Sequence -------------------------------------------------------------------

Sequence::Sequence() { takeSpareList(actions_); }

Sequence::~Sequence() { giveSpareList(actions_); }

Sequence* Sequence::createWithVector(std::span<FiniteTimeAction* const> actions) {
    return build<Sequence>([&](Sequence* s) { return s->initWithVector(actions); });
}

// Parts of 0.5 and 1.5 with a null between them give two parts and a total of 2.0. Parts are
// appended, so this expects a sequence that has none yet.
bool Sequence::initWithVector(std::span<FiniteTimeAction* const> actions) {
    double total = 0;
    actions_.reserve(actions.size());
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        actions_.emplace_back(a);
        total += a->getDuration();
    }
    return initWithDuration(total);
}

Sequence* Sequence::clone() const { return createWithVector(cloneList(actions_)); }

Sequence* Sequence::reverse() const {
    if (actions_.empty()) return createWithVector({});
    auto parts = reverseList(actions_, true);
    return parts.empty() ? nullptr : createWithVector(parts);
}

// Only rewinds. The first part is started by the first step or update, and each later one when its
// turn comes, so that it sees the node as the part before left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    index_ = 0;
    currentStarted_ = false;
    leftover_ = 0;
    currentBegin_ = 0;
}

void Sequence::stop() {
    // At most one part is running: those before it were stopped by finishCurrent, and those after
    // it have not started.
    if (currentStarted_ && index_ < actions_.size()) actions_[index_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// An empty sequence has its index at the end from the beginning; the first-tick test keeps it from
// being done before it has been stepped once.
bool Sequence::isDone() const { return !firstTick_ && index_ >= actions_.size(); }

double Sequence::getOvershoot() const { return leftover_; }

void Sequence::startCurrent() {
    // Set before the call, so that a stop() arriving while the part starts will stop that part as
    // well.
    currentStarted_ = true;
    actions_[index_]->startWithTarget(target_);
}

// Moves the start point on along with the index, since update() measures each part from there:
// parts of 0.5 and 1.5 take it from 0 to 0.5 to 2.0.
void Sequence::finishCurrent() {
    currentBegin_ += actions_[index_]->getDuration();
    actions_[index_]->stop();
    currentStarted_ = false;
    ++index_;
}

// With parts of 0.1 and 1.0 and a dt of 0.25, the first ends with 0.15 over, and the second is
// started and given that 0.15 in the same call.
void Sequence::step(double dt) {
    firstTick_ = false;
    elapsed_ += dt;
    // Compared again after the calls that may run a callback. Once it differs, the index and flags
    // belong to another run, and going on would disturb it.
    const unsigned run = runCount_;
    double remaining = dt;
    while (index_ < actions_.size()) {
        if (!currentStarted_) startCurrent();
        FiniteTimeAction* a = actions_[index_].get();
        a->step(remaining);
        if (runCount_ != run) return;  // a callback stopped or restarted us
        if (!a->isDone()) return;
        remaining = a->getOvershoot();
        finishCurrent();
        if (runCount_ != run) return;
    }
    // Reached only when the last part has ended; an enclosing sequence or repeat collects it
    // through getOvershoot().
    leftover_ = remaining;
}

// With parts of 0.5 and 1.5, progress 0.5 is the point 1.0: the first part is brought to its end
// and stopped, and the second gets (1.0 - 0.5) / 1.5, about 0.33. Finished parts are not run again
// when the progress falls back.
void Sequence::update(float progress) {
    const double at = std::clamp(static_cast<double>(progress), 0.0, 1.0) * duration_;
    const unsigned run = runCount_;
    while (index_ < actions_.size()) {
        if (!currentStarted_) startCurrent();
        FiniteTimeAction* a = actions_[index_].get();
        const double d = a->getDuration();
        // The comparison includes equality, so a part of zero length ends here and does not reach
        // the division below.
        if (at >= currentBegin_ + d) {
            a->update(1.0f);
            if (runCount_ != run) return;
            finishCurrent();
            if (runCount_ != run) return;
            continue;
        }
        // An easing can swing back to before this part began; the lower bound then holds the part
        // at its start.
        a->update(static_cast<float>(std::max(0.0, at - currentBegin_) / d));
        return;
    }
}

// --- Spawn ----------------------------------------------------------------------

Spawn::Spawn() { takeSpareList(actions_); }

Spawn::~Spawn() { giveSpareList(actions_); }

Spawn* Spawn::createWithVector(std::span<FiniteTimeAction* const> actions) {
    return build<Spawn>([&](Spawn* s) { return s->initWithVector(actions); });
}

// The longest part sets the length: 1.0 and 2.0 give 2.0, not 3.0.
bool Spawn::initWithVector(std::span<FiniteTimeAction* const> actions) {
    double longest = 0;
    actions_.reserve(actions.size());
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        actions_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const { return createWithVector(cloneList(actions_)); }

Spawn* Spawn::reverse() const {
    if (actions_.empty()) return createWithVector({});
    auto parts = reverseList(actions_, false);
    return parts.empty() ? nullptr : createWithVector(parts);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Filled before any part starts, because a stop() from a callback reads these flags.
    finished_.assign(actions_.size(), false);
    const unsigned run = runCount_;
    for (auto& a : actions_) {
        a->startWithTarget(target);
        if (runCount_ != run) return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size() && i < finished_.size(); ++i) {
        if (!finished_[i]) {
            // Marked before the call, so a nested stop() does not stop the same part twice.
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

// With no parts the test over the flags is true, so an empty spawn is done after its first step.
bool Spawn::isDone() const {
    if (firstTick_) return false;
    return std::all_of(finished_.begin(), finished_.end(), [](bool f) { return f; });
}

// Every unfinished part gets the whole dt. A part that ends is stopped at once, while the others
// run on.
void Spawn::step(double dt) {
    firstTick_ = false;
    elapsed_ += dt;
    const unsigned run = runCount_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        a->step(dt);
        if (runCount_ != run) return;
        if (a->isDone()) {
            finished_[i] = true;
            a->stop();
            if (runCount_ != run) return;
        }
    }
}

// With parts of 1.0 and 2.0, progress 0.75 is the point 1.5: the first gets 1 and is stopped, the
// second gets 0.75. A part of zero length takes the first branch, so the division has a positive
// length.
void Spawn::update(float progress) {
    const double at = std::clamp(static_cast<double>(progress), 0.0, 1.0) * duration_;
    const unsigned run = runCount_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        const double d = a->getDuration();
        if (at >= d) {
            a->update(1.0f);
            if (runCount_ != run) return;
            finished_[i] = true;
            a->stop();
        } else {
            a->update(static_cast<float>(at / d));
        }
        if (runCount_ != run) return;
    }
}

// --- Repeat ---------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return build<Repeat>([&](Repeat* r) { return r->init(action, times); });
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    times_ = times;
    // Three passes of 0.5 last 1.5. Zero times gives a length of zero, and the inner action is
    // then never started.
    return initWithDuration(action->getDuration() * times);
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    leftover_ = 0;
    innerRunning_ = false;
    if (times_ > 0) {
        innerRunning_ = true;
        inner_->startWithTarget(target);
    }
}

void Repeat::stop() {
    // The flag tells whether a pass is open, so the inner action is not stopped again after its
    // last pass.
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

bool Repeat::isDone() const { return !firstTick_ && completed_ >= times_; }

double Repeat::getOvershoot() const { return leftover_; }

bool Repeat::finishPass() {
    const unsigned run = runCount_;
    innerRunning_ = false;
    inner_->stop();
    ++completed_;
    if (runCount_ != run) return false;
    // No start follows the last pass, which leaves the node as that pass ended it.
    if (completed_ < times_) {
        innerRunning_ = true;
        inner_->startWithTarget(target_);
    }
    return runCount_ == run;
}

void Repeat::step(double dt) {
    firstTick_ = false;
    elapsed_ += dt;
    const unsigned run = runCount_;
    double remaining = dt;
    // A pass of zero length takes no time, so all of them run now; the count bounds the loop.
    while (completed_ < times_) {
        inner_->step(remaining);
        if (runCount_ != run) return;
        if (!inner_->isDone()) return;
        remaining = inner_->getOvershoot();
        if (!finishPass()) return;
    }
    leftover_ = remaining;
}

void Repeat::update(float progress) {
    if (times_ == 0) return;
    const double d = inner_->getDuration();
    // Four passes of 0.5 last 2.0, so progress 0.6 is the point 1.2. Two passes lie wholly before
    // it and are finished, and the third gets (1.2 - 1.0) / 0.5 = 0.4.
    const double at = std::clamp(static_cast<double>(progress), 0.0, 1.0) * duration_;
    // Passes wholly before this point; a pass of zero length counts as reached at once.
    unsigned reached = d <= 0 ? times_ : static_cast<unsigned>(std::min<double>(times_, std::floor(at / d)));
    const unsigned run = runCount_;
    while (completed_ < reached) {
        inner_->update(1.0f);
        if (runCount_ != run) return;
        if (!finishPass()) return;
    }
    // For a zero length all passes were finished above, so d is positive here.
    if (completed_ < times_) inner_->update(static_cast<float>((at - completed_ * d) / d));
}

// --- RepeatForever --------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return build<RepeatForever>([&](RepeatForever* r) { return r->init(action); });
}

// Sets no duration, as there is no end. This is not a FiniteTimeAction and so cannot be a part of
// a sequence or spawn.
bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) return false;
    inner_ = action;
    return true;
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

// With an inner length of 0.2 and a dt of 0.5, two passes end in this call and a third receives
// the remaining 0.1, so the rhythm does not drift with the frame rate.
void RepeatForever::step(double dt) {
    const unsigned run = runCount_;
    inner_->step(dt);
    if (runCount_ != run) return;
    while (inner_->isDone()) {
        // Read before the restart, which sets the leftover of a sequence or repeat back to 0.
        double over = inner_->getOvershoot();
        inner_->stop();
        if (runCount_ != run) return;
        inner_->startWithTarget(target_);
        if (runCount_ != run) return;
        // A pass of zero length would loop here for ever: it runs once a step instead.
        if (inner_->getDuration() <= kTimeEpsilon) return;
        inner_->step(over);
        if (runCount_ != run) return;
    }
}

// --- Speed ----------------------------------------------------------------------

Speed* Speed::create(Action* action, float speed) {
    return build<Speed>([&](Speed* s) { return s->init(action, speed); });
}

bool Speed::init(Action* action, float speed) {
    if (!action) return false;
    inner_ = action;
    speed_ = speed;
    return true;
}

Speed* Speed::clone() const { return create(inner_->clone(), speed_); }

Speed* Speed::reverse() const {
    Action* r = inner_->reverse();
    return r ? create(r, speed_) : nullptr;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

// The wrapper keeps no time of its own; the inner action alone decides when it ends.
bool Speed::isDone() const { return inner_->isDone(); }

// At speed 2 a dt of 0.1 becomes 0.2, and at speed 0 the inner action is stepped with no time.
void Speed::step(double dt) { inner_->step(dt * speed_); }

// --- DelayTime ------------------------------------------------------------------

DelayTime* DelayTime::create(double duration) {
    return build<DelayTime>([&](DelayTime* d) { return d->initWithDuration(duration); });
}

DelayTime* DelayTime::clone() const { return create(duration_); }
// A wait is the same in both directions.
DelayTime* DelayTime::reverse() const { return create(duration_); }

// --- CallLater -------------------------------------------------------------------

CallLater* CallLater::create(double delay, std::function<void(Node*)> callback) {
    return build<CallLater>([&](CallLater* c) {
        c->callback_ = std::move(callback);
        return c->initWithDuration(delay);
    });
}

CallLater* CallLater::clone() const { return create(duration_, callback_); }

void CallLater::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Rearmed on every start, so that under a repeat the call comes once per pass.
    called_ = false;
}

void CallLater::update(float t) {
    // Waits for full progress, and the flag keeps a second update at 1 from calling again. It is
    // set before the call, so it holds even if the callback leads back here.
    if (t < 1.0f || called_) return;
    called_ = true;
    // The manager keeps the target alive through this step, so the call may remove it.
    if (callback_) callback_(target_);
}

// --- TargetedAction -------------------------------------------------------------

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    return build<TargetedAction>([&](TargetedAction* t) { return t->init(target, action); });
}

bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
    // Both are required: later methods use them without a check.
    if (!target || !action) return false;
    forced_ = target;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

// The copy works on the same node but has its own copy of the action.
TargetedAction* TargetedAction::clone() const { return create(forced_.get(), inner_->clone()); }

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(forced_.get(), r) : nullptr;
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The base keeps the node this action was started on, while the inner action gets the forced
    // one.
    inner_->startWithTarget(forced_.get());
}

void TargetedAction::stop() {
    if (target_) inner_->stop();
    ActionInterval::stop();
}

bool TargetedAction::isDone() const { return !firstTick_ && inner_->isDone(); }

// The time goes straight to the inner action, and isDone() and getOvershoot() ask it too, so what
// it leaves over reaches the surrounding sequence.
void TargetedAction::step(double dt) {
    firstTick_ = false;
    elapsed_ += dt;
    inner_->step(dt);
}

double TargetedAction::getOvershoot() const { return inner_->getOvershoot(); }

// Both have the same length, so the progress needs no conversion.
void TargetedAction::update(float progress) { inner_->update(progress); }

}  // namespace eng
