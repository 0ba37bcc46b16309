// Actions that move, scale and rotate a node.
#include <cmath>

#include "eng/action/action_interval.h"
#include "eng/action/action_interval_internal.h"
#include "eng/scene/node.h"

namespace eng {

using interval_internal::build;
using interval_internal::lerp;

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

}  // namespace eng
