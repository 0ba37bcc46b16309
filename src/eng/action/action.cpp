/*
 * Keeps an action's running state: its target, the time elapsed and whether it is done. A start
 * resets that state; each step then turns time into progress for update.
 */
#include "eng/action/action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
    ++runCount_;
}

void Action::stop() {
    target_ = nullptr;
    ++runCount_;
}

bool ActionInterval::initWithDuration(double d) {
    // Zero or negative: done on the first step.
    duration_ = d > 0 ? d : 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

// Without firstTick_ a zero-length action would count as done before its first step and never call
// update.
bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ >= duration_ - kTimeEpsilon; }

float ActionInterval::progress() const {
    if (elapsed_ >= duration_ - kTimeEpsilon) return 1.0f;
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

void ActionInterval::step(double dt) {
    firstTick_ = false;
    elapsed_ += dt;
    update(progress());
}

// With a duration of 0.5 and two steps of 0.3 this gives 0.1.
double ActionInterval::getOvershoot() const { return elapsed_ - duration_; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(double dt) {
    lastDt_ = dt;
    if (done_) return;
    done_ = true;
    update(1.0f);
}

}  // namespace eng
