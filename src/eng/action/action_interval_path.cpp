// Actions that carry a node along a curve: bezier paths and jumps.
#include <cmath>

#include "eng/action/action_interval.h"
#include "eng/action/action_interval_internal.h"
#include "eng/scene/node.h"

namespace eng {

using interval_internal::build;
using interval_internal::lerp;

namespace {

float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

}  // namespace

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

}  // namespace eng
