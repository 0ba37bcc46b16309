#include "eng/action/action_ease.h"

#include <gtest/gtest.h>

#include <cmath>

#include "eng/action/action_interval.h"

namespace {

using eng::EaseKind;
using eng::easeValue;

struct Family {
    const char* name;
    EaseKind in, out, inOut;
    float inAtHalf;  // a known value, so in and out cannot be swapped or mistyped
};

const Family kFamilies[] = {
    {"sine", EaseKind::SineIn, EaseKind::SineOut, EaseKind::SineInOut, 1.0f - std::cos(eng::kPi / 4.0f)},
    {"quad", EaseKind::QuadIn, EaseKind::QuadOut, EaseKind::QuadInOut, 0.25f},
    {"cubic", EaseKind::CubicIn, EaseKind::CubicOut, EaseKind::CubicInOut, 0.125f},
    {"quart", EaseKind::QuartIn, EaseKind::QuartOut, EaseKind::QuartInOut, 0.0625f},
    {"quint", EaseKind::QuintIn, EaseKind::QuintOut, EaseKind::QuintInOut, 0.03125f},
    {"expo", EaseKind::ExpoIn, EaseKind::ExpoOut, EaseKind::ExpoInOut, 0.03125f},
    {"circ", EaseKind::CircIn, EaseKind::CircOut, EaseKind::CircInOut, 1.0f - std::sqrt(0.75f)},
    {"back", EaseKind::BackIn, EaseKind::BackOut, EaseKind::BackInOut, 0.25f * (2.70158f * 0.5f - 1.70158f)},
    {"elastic", EaseKind::ElasticIn, EaseKind::ElasticOut, EaseKind::ElasticInOut,
     -std::pow(2.0f, -5.0f) * std::sin((-0.5f - 0.075f) * 2.0f * eng::kPi / 0.3f)},
    {"bounce", EaseKind::BounceIn, EaseKind::BounceOut, EaseKind::BounceInOut, 1.0f - 0.765625f},
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const Family& f : kFamilies) {
        for (EaseKind k : {f.in, f.out, f.inOut}) {
            EXPECT_EQ(easeValue(k, 0.0f), 0.0f) << f.name << " " << static_cast<int>(k);
            EXPECT_EQ(easeValue(k, 1.0f), 1.0f) << f.name << " " << static_cast<int>(k);
            // Just inside the ends the curves are continuous with them.
            EXPECT_NEAR(easeValue(k, 1e-4f), 0.0f, 0.02f) << f.name << " " << static_cast<int>(k);
            EXPECT_NEAR(easeValue(k, 1.0f - 1e-4f), 1.0f, 0.02f) << f.name << " " << static_cast<int>(k);
        }
    }
}

TEST(Easing, OutMirrorsInAndInOutIsSymmetric) {
    for (const Family& f : kFamilies) {
        EXPECT_NEAR(easeValue(f.in, 0.5f), f.inAtHalf, 1e-5f) << f.name;
        EXPECT_NEAR(easeValue(f.inOut, 0.5f), 0.5f, 1e-5f) << f.name;
        for (float t : {0.1f, 0.25f, 0.4f, 0.7f, 0.9f}) {
            EXPECT_NEAR(easeValue(f.out, t), 1.0f - easeValue(f.in, 1.0f - t), 1e-5f) << f.name << " t=" << t;
            EXPECT_NEAR(easeValue(f.inOut, t), 1.0f - easeValue(f.inOut, 1.0f - t), 1e-5f)
                << f.name << " t=" << t;
            // Back's in-out swings wider than its in, by design; the others join two halves of in.
            if (f.in != EaseKind::BackIn) {
                EXPECT_NEAR(easeValue(f.inOut, t * 0.5f), 0.5f * easeValue(f.in, t), 1e-5f)
                    << f.name << " t=" << t;
            }
        }
    }
}

TEST(Easing, ElasticPeriodShapesTheSwing) {
    // One swing of 0.5 instead of 0.3: the curve differs in between, not at the ends.
    EXPECT_GT(
        std::fabs(easeValue(EaseKind::ElasticOut, 0.3f, 0.5f) - easeValue(EaseKind::ElasticOut, 0.3f, 0.3f)),
        0.01f);
    EXPECT_EQ(easeValue(EaseKind::ElasticOut, 1.0f, 0.5f), 1.0f);
    auto* eased = eng::EaseElasticOut::create(eng::DelayTime::create(1.0), 0.5f);
    EXPECT_FLOAT_EQ(eased->getPeriod(), 0.5f);
    EXPECT_FLOAT_EQ(eng::EaseElasticOut::create(eng::DelayTime::create(1.0))->getPeriod(), 0.3f);
    auto* back = dynamic_cast<eng::EaseElasticIn*>(eased->reverse());
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getPeriod(), 0.5f);
    EXPECT_NE(
        dynamic_cast<eng::EaseBounceOut*>(eng::EaseBounceIn::create(eng::DelayTime::create(1.0))->reverse()),
        nullptr);
    eng::AutoreleasePool::instance().clear();
}

}  // namespace
