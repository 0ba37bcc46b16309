#include "eng/action/action_interval.h"

#include <algorithm>
#include <cmath>

#include "eng/action/percent_target.h"
#include "eng/scene/node.h"

namespace eng {

namespace {

// createWith() with the object as a pointer, which reads better in the many one-liners below.
template <typename T, typename Init>
T* build(Init&& init) {
    return createWith<T>([&](T& action) { return init(&action); });
}

// Exact at t = 1, so "To" actions end on their value rather than a rounding away from it.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

uint8_t clampByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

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
        if (!r) return {};
        out.push_back(r);
    }
    if (backwards) std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace

// --- Sequence -------------------------------------------------------------------

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return build<Sequence>([&](Sequence* s) { return s->initWithVector(actions); });
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return createWithVector({first, second});
}

bool Sequence::initWithVector(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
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

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    index_ = 0;
    currentStarted_ = false;
    leftover_ = 0;
    currentBegin_ = 0;
}

void Sequence::stop() {
    if (currentStarted_ && index_ < actions_.size()) actions_[index_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

bool Sequence::isDone() const { return !firstTick_ && index_ >= actions_.size(); }

double Sequence::getOvershoot() const { return leftover_; }

void Sequence::startCurrent() {
    currentStarted_ = true;
    actions_[index_]->startWithTarget(target_);
}

void Sequence::finishCurrent() {
    currentBegin_ += actions_[index_]->getDuration();
    actions_[index_]->stop();
    currentStarted_ = false;
    ++index_;
}

void Sequence::step(double dt) {
    firstTick_ = false;
    elapsed_ += dt;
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
    leftover_ = remaining;
}

void Sequence::update(float progress) {
    const double at = std::clamp(static_cast<double>(progress), 0.0, 1.0) * duration_;
    const unsigned run = runCount_;
    while (index_ < actions_.size()) {
        if (!currentStarted_) startCurrent();
        FiniteTimeAction* a = actions_[index_].get();
        const double d = a->getDuration();
        if (at >= currentBegin_ + d) {
            a->update(1.0f);
            if (runCount_ != run) return;
            finishCurrent();
            if (runCount_ != run) return;
            continue;
        }
        a->update(static_cast<float>(std::max(0.0, at - currentBegin_) / d));
        return;
    }
}

// --- Spawn ----------------------------------------------------------------------

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return build<Spawn>([&](Spawn* s) { return s->initWithVector(actions); });
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return createWithVector({first, second});
}

bool Spawn::initWithVector(const std::vector<FiniteTimeAction*>& actions) {
    double longest = 0;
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
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

bool Spawn::isDone() const {
    if (firstTick_) return false;
    return std::all_of(finished_.begin(), finished_.end(), [](bool f) { return f; });
}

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
    const double at = std::clamp(static_cast<double>(progress), 0.0, 1.0) * duration_;
    // Passes wholly before this point; a pass of zero length counts as reached at once.
    unsigned reached = d <= 0 ? times_ : static_cast<unsigned>(std::min<double>(times_, std::floor(at / d)));
    const unsigned run = runCount_;
    while (completed_ < reached) {
        inner_->update(1.0f);
        if (runCount_ != run) return;
        if (!finishPass()) return;
    }
    if (completed_ < times_) inner_->update(static_cast<float>((at - completed_ * d) / d));
}

// --- RepeatForever --------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return build<RepeatForever>([&](RepeatForever* r) { return r->init(action); });
}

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

void RepeatForever::step(double dt) {
    const unsigned run = runCount_;
    inner_->step(dt);
    if (runCount_ != run) return;
    while (inner_->isDone()) {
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

bool Speed::isDone() const { return inner_->isDone(); }

void Speed::step(double dt) { inner_->step(dt * speed_); }

// --- DelayTime ------------------------------------------------------------------

DelayTime* DelayTime::create(double duration) {
    return build<DelayTime>([&](DelayTime* d) { return d->initWithDuration(duration); });
}

DelayTime* DelayTime::clone() const { return create(duration_); }
DelayTime* DelayTime::reverse() const { return create(duration_); }

// --- TargetedAction -------------------------------------------------------------

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    return build<TargetedAction>([&](TargetedAction* t) { return t->init(target, action); });
}

bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
    if (!target || !action) return false;
    forced_ = target;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

TargetedAction* TargetedAction::clone() const { return create(forced_.get(), inner_->clone()); }

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(forced_.get(), r) : nullptr;
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(forced_.get());
}

void TargetedAction::stop() {
    if (target_) inner_->stop();
    ActionInterval::stop();
}

bool TargetedAction::isDone() const { return !firstTick_ && inner_->isDone(); }

void TargetedAction::step(double dt) {
    firstTick_ = false;
    elapsed_ += dt;
    inner_->step(dt);
}

double TargetedAction::getOvershoot() const { return inner_->getOvershoot(); }

void TargetedAction::update(float progress) { inner_->update(progress); }

// --- MoveBy / MoveTo ------------------------------------------------------------

MoveBy* MoveBy::create(double duration, const Vec2& delta) {
    return build<MoveBy>([&](MoveBy* m) { return m->init(duration, delta); });
}

bool MoveBy::init(double duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever else moved the node since the last step is kept: movements add up.
    start_ += target_->getPosition() - previous_;
    Vec2 p = start_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

MoveTo* MoveTo::create(double duration, const Vec2& position) {
    return build<MoveTo>([&](MoveTo* m) { return m->init(duration, position); });
}

bool MoveTo::init(double duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

// --- ScaleTo / ScaleBy ----------------------------------------------------------

ScaleTo* ScaleTo::create(double duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
    return build<ScaleTo>([&](ScaleTo* s) { return s->init(duration, scaleX, scaleY); });
}

bool ScaleTo::init(double duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(double duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(double duration, float factorX, float factorY) {
    return build<ScaleBy>([&](ScaleBy* s) {
        s->factorX_ = factorX;
        s->factorY_ = factorY;
        return s->init(duration, factorX, factorY);
    });
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const {
    // Undoing a scale to nothing has no answer.
    if (factorX_ == 0 || factorY_ == 0) return nullptr;
    return create(duration_, 1.0f / factorX_, 1.0f / factorY_);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// --- RotateTo / RotateBy --------------------------------------------------------

namespace {

void applyRotation(Node* target, float x, float y) {
    if (x == y) {
        target->setRotation(x);
    } else {
        target->setRotationSkewX(x);
        target->setRotationSkewY(y);
    }
}

// Start angle within one turn, and the end reached the short way round.
void shortestTurn(float current, float destination, float* start, float* end) {
    *start = current > 0 ? std::fmod(current, 360.0f) : std::fmod(current, -360.0f);
    float diff = destination - *start;
    if (diff > 180.0f) {
        *end = *start + (diff - 360.0f);
    } else if (diff < -180.0f) {
        *end = *start + (diff + 360.0f);
    } else {
        *end = destination;
    }
}

}  // namespace

RotateTo* RotateTo::create(double duration, float angle) { return create(duration, angle, angle); }

RotateTo* RotateTo::create(double duration, float angleX, float angleY) {
    return build<RotateTo>([&](RotateTo* r) { return r->init(duration, angleX, angleY); });
}

bool RotateTo::init(double duration, float angleX, float angleY) {
    dstX_ = angleX;
    dstY_ = angleY;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(duration_, dstX_, dstY_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shortestTurn(target->getRotationSkewX(), dstX_, &startX_, &endX_);
    shortestTurn(target->getRotationSkewY(), dstY_, &startY_, &endY_);
}

void RotateTo::update(float t) {
    if (target_) applyRotation(target_, lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

RotateBy* RotateBy::create(double duration, float angle) { return create(duration, angle, angle); }

RotateBy* RotateBy::create(double duration, float angleX, float angleY) {
    return build<RotateBy>([&](RotateBy* r) { return r->init(duration, angleX, angleY); });
}

bool RotateBy::init(double duration, float angleX, float angleY) {
    deltaX_ = angleX;
    deltaY_ = angleY;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(duration_, deltaX_, deltaY_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -deltaX_, -deltaY_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getRotationSkewX();
    startY_ = target->getRotationSkewY();
}

void RotateBy::update(float t) {
    if (target_) applyRotation(target_, startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

// --- BezierBy / BezierTo --------------------------------------------------------

BezierBy* BezierBy::create(double duration, const BezierConfig& config) {
    return build<BezierBy>([&](BezierBy* b) { return b->init(duration, config); });
}

bool BezierBy::init(double duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return create(duration_, config_); }

BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, relative to where it ended.
    BezierConfig r;
    r.endPosition = -config_.endPosition;
    r.controlPoint_1 = config_.controlPoint_2 - config_.endPosition;
    r.controlPoint_2 = config_.controlPoint_1 - config_.endPosition;
    return create(duration_, r);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    const BezierConfig& c = config_;
    Vec2 offset(bezierAt(0, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
                bezierAt(0, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t));
    start_ += target_->getPosition() - previous_;
    Vec2 p = start_ + offset;
    target_->setPosition(p);
    previous_ = p;
}

BezierTo* BezierTo::create(double duration, const BezierConfig& config) {
    return build<BezierTo>([&](BezierTo* b) { return b->init(duration, config); });
}

bool BezierTo::init(double duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

BezierTo* BezierTo::clone() const { return create(duration_, config_); }

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    if (!target_) return;
    const BezierConfig& c = config_;
    target_->setPosition(
        Vec2(bezierAt(start_.x, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
             bezierAt(start_.y, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t)));
}

// --- JumpBy / JumpTo ------------------------------------------------------------

namespace {

// Height above the straight path at t: `jumps` parabolic arcs of `height`.
float hop(float t, float height, int jumps) {
    if (jumps <= 0) return 0;
    float frac = std::fmod(t * static_cast<float>(jumps), 1.0f);
    return height * 4.0f * frac * (1.0f - frac);
}

}  // namespace

JumpBy* JumpBy::create(double duration, const Vec2& delta, float height, int jumps) {
    return build<JumpBy>([&](JumpBy* j) { return j->init(duration, delta, height, jumps); });
}

bool JumpBy::init(double duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    start_ += target_->getPosition() - previous_;
    Vec2 p = start_ + Vec2(delta_.x * t, delta_.y * t + (t >= 1.0f ? 0.0f : hop(t, height_, jumps_)));
    target_->setPosition(p);
    previous_ = p;
}

JumpTo* JumpTo::create(double duration, const Vec2& position, float height, int jumps) {
    return build<JumpTo>([&](JumpTo* j) { return j->init(duration, position, height, jumps); });
}

bool JumpTo::init(double duration, const Vec2& position, float height, int jumps) {
    end_ = position;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float t) {
    if (!target_) return;
    if (t >= 1.0f) {
        target_->setPosition(end_);
        return;
    }
    target_->setPosition(
        Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t) + hop(t, height_, jumps_)));
}

// --- FadeTo / FadeIn / FadeOut --------------------------------------------------

FadeTo* FadeTo::create(double duration, uint8_t opacity) {
    return build<FadeTo>([&](FadeTo* f) { return f->init(duration, opacity); });
}

bool FadeTo::init(double duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    target_->setOpacity(t == 1.0f ? to_ : clampByte(from_ + (static_cast<float>(to_) - from_) * t));
}

FadeIn* FadeIn::create(double duration) {
    return build<FadeIn>([&](FadeIn* f) { return f->init(duration, 255); });
}

FadeIn* FadeIn::clone() const { return create(duration_); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(double duration) {
    return build<FadeOut>([&](FadeOut* f) { return f->init(duration, 0); });
}

FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- TintTo / TintBy ------------------------------------------------------------

TintTo* TintTo::create(double duration, uint8_t r, uint8_t g, uint8_t b) {
    return create(duration, Color3B(r, g, b));
}

TintTo* TintTo::create(double duration, const Color3B& color) {
    return build<TintTo>([&](TintTo* t) { return t->init(duration, color); });
}

bool TintTo::init(double duration, const Color3B& color) {
    to_ = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const { return create(duration_, to_); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setColor(to_);
        return;
    }
    auto mix = [t](uint8_t a, uint8_t b) { return clampByte(a + (static_cast<float>(b) - a) * t); };
    target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

TintBy* TintBy::create(double duration, int16_t dr, int16_t dg, int16_t db) {
    return build<TintBy>([&](TintBy* t) { return t->init(duration, dr, dg, db); });
}

bool TintBy::init(double duration, int16_t dr, int16_t dg, int16_t db) {
    dr_ = dr;
    dg_ = dg;
    db_ = db;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }

TintBy* TintBy::reverse() const {
    return create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_),
                  static_cast<int16_t>(-db_));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    auto add = [t](uint8_t a, int16_t d) { return clampByte(a + static_cast<float>(d) * t); };
    target_->setColor(Color3B(add(from_.r, dr_), add(from_.g, dg_), add(from_.b, db_)));
}

// --- Blink ----------------------------------------------------------------------

Blink* Blink::create(double duration, int times) {
    return build<Blink>([&](Blink* b) { return b->init(duration, times); });
}

bool Blink::init(double duration, int times) {
    times_ = times;
    return initWithDuration(duration);
}

Blink* Blink::clone() const { return create(duration_, times_); }
Blink* Blink::reverse() const { return create(duration_, times_); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1.0f || times_ <= 0) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink: hidden for the first half of its slice, shown for the second.
    float slice = 1.0f / static_cast<float>(times_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2.0f);
}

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
