// Actions on how a node looks: fades, tints and blinking.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "eng/action/action_interval.h"
#include "eng/action/action_interval_internal.h"
#include "eng/scene/node.h"

namespace eng {

using interval_internal::build;

namespace {

uint8_t clampByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

}  // namespace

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

}  // namespace eng
