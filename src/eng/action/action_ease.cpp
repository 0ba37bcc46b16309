/*
 * Bends the progress of an interval action along an easing curve. ActionEase takes its duration
 * from the inner action and keeps the time itself. The inner action is started and stopped along
 * with it but not stepped; each update hands it the eased progress instead. Back and elastic
 * curves leave 0..1 between their ends, so the inner update has to cope with such values.
 */
#include "eng/action/action_ease.h"

#include <cmath>

#include "eng/base/geometry.h"

namespace eng {

namespace {

constexpr float kHalfPi = kPi / 2.0f;
constexpr float kBackOvershoot = 1.70158f;

float bounceOut(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elasticIn(float t, float period) {
    // A quarter period of shift puts the sine at -1 when t reaches 1, so the curve ends at exactly
    // 1 in theory; in elasticOut the same shift makes it start at 0.
    float s = period / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
}

float elasticOut(float t, float period) {
    float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

// Standard polynomial family: t^n in, its mirror out, the two halves joined in-out.
float powIn(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float powOut(float t, int n) { return 1.0f - std::pow(1.0f - t, static_cast<float>(n)); }
// Each half runs at double speed and half height, and they meet at 0.5. For n = 2, t = 0.25 gives
// 0.125 and t = 0.75 gives 0.875.
float powInOut(float t, int n) {
    return t < 0.5f ? 0.5f * std::pow(2.0f * t, static_cast<float>(n))
                    : 1.0f - 0.5f * std::pow(2.0f * (1.0f - t), static_cast<float>(n));
}

}  // namespace

float easeValue(EaseKind kind, float t, float period) {
    // Pinned ends: the curves are exact there in theory, not always in float (exponential ones
    // are not even 1 at 1 in their textbook form).
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Written as a negation so that NaN is replaced as well; the elastic curves divide by the
    // period.
    if (!(period > 0.0f)) period = 0.3f;
    switch (kind) {
        case EaseKind::SineIn:
            return 1.0f - std::cos(t * kHalfPi);
        case EaseKind::SineOut:
            return std::sin(t * kHalfPi);
        case EaseKind::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case EaseKind::QuadIn:
            return powIn(t, 2);
        case EaseKind::QuadOut:
            return powOut(t, 2);
        case EaseKind::QuadInOut:
            return powInOut(t, 2);
        case EaseKind::CubicIn:
            return powIn(t, 3);
        case EaseKind::CubicOut:
            return powOut(t, 3);
        case EaseKind::CubicInOut:
            return powInOut(t, 3);
        case EaseKind::QuartIn:
            return powIn(t, 4);
        case EaseKind::QuartOut:
            return powOut(t, 4);
        case EaseKind::QuartInOut:
            return powInOut(t, 4);
        case EaseKind::QuintIn:
            return powIn(t, 5);
        case EaseKind::QuintOut:
            return powOut(t, 5);
        case EaseKind::QuintInOut:
            return powInOut(t, 5);
        case EaseKind::ExpoIn:
            // Just above t = 0 this is about 2^-10, so the pinned 0 is followed by a jump of
            // roughly 0.001.
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case EaseKind::ExpoOut:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case EaseKind::ExpoInOut:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f))
                            : 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
        case EaseKind::CircIn:
            return 1.0f - std::sqrt(1.0f - t * t);
        case EaseKind::CircOut:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case EaseKind::CircInOut:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case EaseKind::BackIn: {
            const float s = kBackOvershoot;
            // Negative while t is below s / (s + 1), about 0.63, which is the pull backwards: t =
            // 0.5 gives about -0.088.
            return t * t * ((s + 1.0f) * t - s);
        }
        case EaseKind::BackOut: {
            const float s = kBackOvershoot;
            float u = t - 1.0f;
            // BackIn mirrored, with u running from -1 to 0: t = 0.5 gives about 1.088, past the
            // end before it settles.
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case EaseKind::BackInOut: {
            // Each half is drawn at half height, which would shrink the swing too; the larger s
            // keeps it at about 0.1, as in BackIn.
            const float s = kBackOvershoot * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u * ((s + 1.0f) * u - s);
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case EaseKind::ElasticIn:
            return elasticIn(t, period);
        case EaseKind::ElasticOut:
            return elasticOut(t, period);
        case EaseKind::ElasticInOut: {
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * elasticIn(u, period);
            return 0.5f * elasticOut(u - 1.0f, period) + 0.5f;
        }
        case EaseKind::BounceIn:
            return 1.0f - bounceOut(1.0f - t);
        case EaseKind::BounceOut:
            return bounceOut(t);
        case EaseKind::BounceInOut:
            return t < 0.5f ? 0.5f * (1.0f - bounceOut(1.0f - 2.0f * t))
                            : 0.5f * bounceOut(2.0f * t - 1.0f) + 0.5f;
    }
    // A kind without a case above is left linear.
    return t;
}

bool ActionEase::initWithAction(ActionInterval* action, EaseKind kind, float period) {
    // startWithTarget uses inner_ unchecked, so an ease whose init returned false must not be run.
    if (!action) return false;
    inner_ = action;
    kind_ = kind;
    period_ = period > 0.0f ? period : 0.3f;
    // The duration is copied once here; a later change to the inner action's duration does not
    // reach the ease.
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // target_ is cleared by the base stop, so this test has to come first. It also keeps a second
    // stop from reaching the inner action again.
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(easeValue(kind_, t, period_)); }

}  // namespace eng
