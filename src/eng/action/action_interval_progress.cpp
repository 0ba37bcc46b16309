// Actions that drive a value over time: progress bars and plain floats.
#include <utility>

#include "eng/action/action_interval.h"
#include "eng/action/action_interval_internal.h"
#include "eng/action/percent_target.h"

namespace eng {

using interval_internal::build;
using interval_internal::lerp;

// --- ProgressTo / ProgressFromTo ------------------------------------------------

ProgressTo* ProgressTo::create(double duration, float percent) {
    return build<ProgressTo>([&](ProgressTo* p) { return p->init(duration, percent); });
}

bool ProgressTo::init(double duration, float percent) {
    to_ = percent;
    return initWithDuration(duration);
}

ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* bar = dynamic_cast<PercentTarget*>(target);
    from_ = bar ? bar->getPercent() : 0.0f;
}

void ProgressTo::update(float t) {
    if (auto* bar = dynamic_cast<PercentTarget*>(target_)) bar->setPercent(lerp(from_, to_, t));
}

ProgressFromTo* ProgressFromTo::create(double duration, float fromPercent, float toPercent) {
    return build<ProgressFromTo>(
        [&](ProgressFromTo* p) { return p->init(duration, fromPercent, toPercent); });
}

bool ProgressFromTo::init(double duration, float fromPercent, float toPercent) {
    from_ = fromPercent;
    to_ = toPercent;
    return initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }
ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

void ProgressFromTo::update(float t) {
    if (auto* bar = dynamic_cast<PercentTarget*>(target_)) bar->setPercent(lerp(from_, to_, t));
}

// --- ActionFloat ----------------------------------------------------------------

ActionFloat* ActionFloat::create(double duration, float from, float to, Callback callback) {
    return build<ActionFloat>(
        [&](ActionFloat* a) { return a->init(duration, from, to, std::move(callback)); });
}

bool ActionFloat::init(double duration, float from, float to, Callback callback) {
    from_ = from;
    to_ = to;
    callback_ = std::move(callback);
    return initWithDuration(duration);
}

ActionFloat* ActionFloat::clone() const { return create(duration_, from_, to_, callback_); }
ActionFloat* ActionFloat::reverse() const { return create(duration_, to_, from_, callback_); }

void ActionFloat::update(float t) {
    if (callback_) callback_(lerp(from_, to_, t));
}

}  // namespace eng
