/*
 * Runs an interval action along a curve, so that its motion speeds up, slows down or overshoots
 * without the action knowing. The curve is a template argument, which makes every kind its own
 * type, while the common base holds the inner action, the kind and the elastic period. create()
 * passes all three to initWithAction, so an ease is complete before it is started. clone() and
 * reverse() build a new ease around a cloned or reversed inner action and leave this one as it is.
 */
#pragma once

#include "eng/action/action.h"
#include "eng/base/ref.h"

namespace eng {

// The easing curves: each maps progress 0..1 to eased progress, 0 -> 0 and 1 -> 1
// (back and elastic overshoot in between).
enum class EaseKind {
    // The order matters: each family is In, Out, InOut and the first value is 0, because
    // reverseEaseKind finds the partner by arithmetic. Add new curves as a whole family of three,
    // or the kinds after them would pair up wrongly.
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircIn,
    CircOut,
    CircInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

// period: elastic curves only (the length of one swing, in progress units).
float easeValue(EaseKind kind, float t, float period = 0.3f);

// In <-> Out; InOut stays.
constexpr EaseKind reverseEaseKind(EaseKind k) {
    // QuadIn is 3, and 3 % 3 = 0 gives 4, QuadOut. BackOut is 22, and 22 % 3 = 1 gives 21, BackIn.
    // CircInOut is 20, remainder 2, and is returned as it is.
    int i = static_cast<int>(k);
    switch (i % 3) {
        case 0:
            return static_cast<EaseKind>(i + 1);
        case 1:
            return static_cast<EaseKind>(i - 1);
        default:
            return k;
    }
}

// Runs an interval action with its progress passed through an easing curve.
class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  protected:
    bool initWithAction(ActionInterval* action, EaseKind kind, float period);
    // Keeps the inner action alive as long as the ease. clone() and reverse() use it unchecked, so
    // it must be set before either is called.
    RefPtr<ActionInterval> inner_;
    EaseKind kind_ = EaseKind::SineIn;
    float period_ = 0.3f;
};

// For the curves with no setting of their own: the period passed on is the fixed default.
template <EaseKind K>
class EaseAction final : public ActionEase {
  public:
    static EaseAction* create(ActionInterval* action) {
        return createWith<EaseAction>([&](EaseAction& e) { return e.initWithAction(action, K, 0.3f); });
    }
    EaseAction* clone() const override { return create(inner_->clone()); }
    // Swapping In and Out makes the way back mirror the way out: a move that started slowly then
    // ends slowly. The result has the base type because the swapped curve is a different class. An
    // inner action without a reverse gives null here too.
    ActionInterval* reverse() const override {
        ActionInterval* r = inner_->reverse();
        return r ? EaseAction<reverseEaseKind(K)>::create(r) : nullptr;
    }

  protected:
    friend class Factory;
    EaseAction() = default;
};

// The elastic variant, which differs in taking a period and keeping it for its copies.
template <EaseKind K>
class EaseElasticAction final : public ActionEase {
  public:
    static EaseElasticAction* create(ActionInterval* action, float period = 0.3f) {
        return createWith<EaseElasticAction>(
            [&](EaseElasticAction& e) { return e.initWithAction(action, K, period); });
    }
    float getPeriod() const { return period_; }
    // The period goes along, here and in reverse(): an ease made with 0.5 would otherwise fall
    // back to 0.3 in its copy.
    EaseElasticAction* clone() const override { return create(inner_->clone(), period_); }
    ActionInterval* reverse() const override {
        ActionInterval* r = inner_->reverse();
        return r ? EaseElasticAction<reverseEaseKind(K)>::create(r, period_) : nullptr;
    }

  protected:
    friend class Factory;
    EaseElasticAction() = default;
};

using EaseSineIn = EaseAction<EaseKind::SineIn>;
using EaseSineOut = EaseAction<EaseKind::SineOut>;
using EaseSineInOut = EaseAction<EaseKind::SineInOut>;
using EaseQuadraticActionIn = EaseAction<EaseKind::QuadIn>;
using EaseQuadraticActionOut = EaseAction<EaseKind::QuadOut>;
using EaseQuadraticActionInOut = EaseAction<EaseKind::QuadInOut>;
using EaseQuadIn = EaseQuadraticActionIn;
using EaseQuadOut = EaseQuadraticActionOut;
using EaseQuadInOut = EaseQuadraticActionInOut;
using EaseCubicActionIn = EaseAction<EaseKind::CubicIn>;
using EaseCubicActionOut = EaseAction<EaseKind::CubicOut>;
using EaseCubicActionInOut = EaseAction<EaseKind::CubicInOut>;
using EaseCubicIn = EaseCubicActionIn;
using EaseCubicOut = EaseCubicActionOut;
using EaseCubicInOut = EaseCubicActionInOut;
using EaseQuarticActionIn = EaseAction<EaseKind::QuartIn>;
using EaseQuarticActionOut = EaseAction<EaseKind::QuartOut>;
using EaseQuarticActionInOut = EaseAction<EaseKind::QuartInOut>;
using EaseQuartIn = EaseQuarticActionIn;
using EaseQuartOut = EaseQuarticActionOut;
using EaseQuartInOut = EaseQuarticActionInOut;
using EaseQuinticActionIn = EaseAction<EaseKind::QuintIn>;
using EaseQuinticActionOut = EaseAction<EaseKind::QuintOut>;
using EaseQuinticActionInOut = EaseAction<EaseKind::QuintInOut>;
using EaseQuintIn = EaseQuinticActionIn;
using EaseQuintOut = EaseQuinticActionOut;
using EaseQuintInOut = EaseQuinticActionInOut;
using EaseExponentialIn = EaseAction<EaseKind::ExpoIn>;
using EaseExponentialOut = EaseAction<EaseKind::ExpoOut>;
using EaseExponentialInOut = EaseAction<EaseKind::ExpoInOut>;
using EaseExpoIn = EaseExponentialIn;
using EaseExpoOut = EaseExponentialOut;
using EaseExpoInOut = EaseExponentialInOut;
using EaseCircleActionIn = EaseAction<EaseKind::CircIn>;
using EaseCircleActionOut = EaseAction<EaseKind::CircOut>;
using EaseCircleActionInOut = EaseAction<EaseKind::CircInOut>;
using EaseCircIn = EaseCircleActionIn;
using EaseCircOut = EaseCircleActionOut;
using EaseCircInOut = EaseCircleActionInOut;
using EaseBackIn = EaseAction<EaseKind::BackIn>;
using EaseBackOut = EaseAction<EaseKind::BackOut>;
using EaseBackInOut = EaseAction<EaseKind::BackInOut>;
using EaseElasticIn = EaseElasticAction<EaseKind::ElasticIn>;
using EaseElasticOut = EaseElasticAction<EaseKind::ElasticOut>;
using EaseElasticInOut = EaseElasticAction<EaseKind::ElasticInOut>;
using EaseBounceIn = EaseAction<EaseKind::BounceIn>;
using EaseBounceOut = EaseAction<EaseKind::BounceOut>;
using EaseBounceInOut = EaseAction<EaseKind::BounceInOut>;

}  // namespace eng
