/*
 * Builds particle systems from dictionaries or plist files, steps them in a harness at 60 frames a
 * second and compares counts, motion and drawing with figures worked out by hand. Emission and
 * ageing happen while the harness steps, so a system is added to the scene first. Most tests start
 * from one plain emitter and override a few keys. Drawing is checked by visiting a system with a
 * renderer that records discs in place of painting them.
 */
#include "eng/scene/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eng/io/file_utils.h"
#include "eng/render/renderer.h"
#include "eng/scene/scene.h"
#include "harness.h"

using eng::ParticleSystem;
using eng::RefPtr;
using eng::Value;
using eng::ValueMap;
using eng::Vec2;

namespace {

// A steady emitter whose particles outlive the test unless told otherwise.
ValueMap steadyEmitter(float rate, int maxParticles = 1000, float life = 10) {
    ValueMap d;
    d["maxParticles"] = Value(maxParticles);
    d["particleLifespan"] = Value(life);
    d["emissionRate"] = Value(rate);
    // A negative duration sets no end to the emission, so counts depend on rate, life and maximum
    // alone.
    d["duration"] = Value(-1.0f);
    // Without speed a particle stays where it was born, so a test that moves nodes sees just the
    // effect of those moves.
    d["speed"] = Value(0.0f);
    return d;
}

ParticleSystem* addTo(eng::Node* parent, const ValueMap& d) {
    ParticleSystem* ps = ParticleSystem::create(d);
    parent->addChild(ps);
    return ps;
}

// Keeps the centre, radius and colour of the discs drawn and ignores the other arguments. Discs
// add up over visits, so a test that counts them needs a fresh recorder.
class DiscRecorder : public eng::NullRenderer {
  public:
    struct Disc {
        Vec2 centre;
        float radius;
        eng::Color4B color;
    };
    void drawDisc(Vec2 centre, float radius, const eng::Color4B& color, float, const eng::AffineTransform&,
                  float) override {
        discs.push_back({centre, radius, color});
    }
    std::vector<Disc> discs;
};

}  // namespace

// `expected` is the live particle count after `frames` steps. The dictionary is held by value, so
// a case stays independent of the map it was made from.
struct RateCase {
    const char* name;
    ValueMap dict;
    int frames;
    int expected;
};

TEST(ParticleSystemTest, EmitsAtItsRate) {
    ValueMap derived = steadyEmitter(0, 30, 1.5f);  // no rate key: 30 particles per 1.5 s life
    // The key has to be gone, not just 0, for the rate to be derived. It then becomes 30 / 1.5 =
    // 20 per second, the same as in the first case.
    derived.erase("emissionRate");
    // At 7.5 per second a frame is worth 0.125 of a particle, so the remainder must carry over
    // from frame to frame: 120 frames give 15. At 600 per second one second would bring 600
    // particles, but the maximum stops it at 25. No life ends within these spans, so the counts
    // are pure emission.
    const RateCase cases[] = {
        {"20 per second for half a second", steadyEmitter(20), 30, 10},
        {"one per frame", steadyEmitter(60), 60, 60},
        {"fractional rate", steadyEmitter(7.5f), 120, 15},
        {"rate derived from count and life", derived, 30, 10},
        {"capped by the particle count", steadyEmitter(600, 25), 60, 25},
    };
    for (const RateCase& c : cases) {
        // A new harness for each case keeps the systems of earlier cases out of the scene.
        qbtest::Harness h;
        ParticleSystem* ps = addTo(h.scene(), c.dict);
        h.frames(c.frames);
        EXPECT_EQ(ps->getParticleCount(), c.expected) << c.name;
        h.frames(1);
        EXPECT_LE(ps->getParticleCount(), ps->getTotalParticles()) << c.name;
    }
}

TEST(ParticleSystemTest, AutoRemovesOnceDurationAndLifeHavePassed) {
    qbtest::Harness h;
    ValueMap d = steadyEmitter(20, 100, 1.0f);
    d["duration"] = Value(0.5f);
    // The RefPtr keeps the system alive after it has removed itself from the scene, so its parent
    // and count can still be read below.
    RefPtr<ParticleSystem> removed(addTo(h.scene(), d));
    removed->setAutoRemoveOnFinish(true);
    RefPtr<ParticleSystem> kept(addTo(h.scene(), d));

    h.frames(30);  // 0.5 s: the last particle has just been emitted
    // Active refers to emission and not to particles: it is already false while ten of them are
    // still alive. Those ten are 0.5 s at 20 per second.
    EXPECT_FALSE(removed->isActive());
    EXPECT_EQ(removed->getParticleCount(), 10);
    h.frames(58);  // 1.4667 s: the last particle still has a frame or two to live
    EXPECT_NE(removed->getParent(), nullptr);
    EXPECT_GT(removed->getParticleCount(), 0);
    // The last particle is born at about 0.5 s and lives 1 s, so the end falls near 1.5 s. The
    // checks stand at frames 88 and 92, a little to either side, and do not depend on the exact
    // frame.
    h.frames(4);  // 1.5333 s: all gone
    EXPECT_EQ(removed->getParent(), nullptr);
    // Without the flag the finished system stays where it is.
    EXPECT_EQ(kept->getParent(), h.scene());
    EXPECT_EQ(kept->getParticleCount(), 0);
}

TEST(ParticleSystemTest, StopLetsParticlesPlayOutAndResetStartsOver) {
    qbtest::Harness h;
    // One particle per frame, each living 30 frames.
    ParticleSystem* ps = addTo(h.scene(), steadyEmitter(60, 1000, 0.5f));
    h.frames(20);
    ASSERT_EQ(ps->getParticleCount(), 20);
    ps->stopSystem();
    h.frames(1);
    EXPECT_EQ(ps->getParticleCount(), 20);  // nothing new, nothing killed
    // The youngest particle was born on frame 20 and is now past its 30 frames, so even that one
    // is gone.
    h.frames(30);
    EXPECT_EQ(ps->getParticleCount(), 0);
    EXPECT_EQ(ps->getParent(), h.scene());  // no auto-remove asked for

    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    h.frames(10);
    EXPECT_EQ(ps->getParticleCount(), 10);
    // Reset clears the live particles at once, without waiting for a frame.
    ps->resetSystem();
    EXPECT_EQ(ps->getParticleCount(), 0);
}

TEST(ParticleSystemTest, ParticlesMoveGrowAndFadeOverTheirLife) {
    qbtest::Harness h;
    // One particle, right on the first frame, living 2 s: gravity mode.
    ValueMap g = steadyEmitter(60, 1, 2.0f);
    g["angle"] = Value(0.0f);
    g["speed"] = Value(100.0f);
    g["gravityx"] = Value(0.0f);
    g["gravityy"] = Value(-100.0f);
    g["startParticleSize"] = Value(10.0f);
    g["finishParticleSize"] = Value(30.0f);
    g["startColorAlpha"] = Value(1.0f);
    g["finishColorAlpha"] = Value(0.0f);
    ParticleSystem* gravity = addTo(h.scene(), g);
    // With the emitter at the origin its own position adds nothing to the figures checked below.
    gravity->setPosition(Vec2::ZERO);

    // Radius mode: starts 50 out at angle 0, spirals in to the centre at 90 degrees a second.
    ValueMap r = steadyEmitter(60, 1, 2.0f);
    r["emitterType"] = Value(1);
    r["angle"] = Value(0.0f);
    r["maxRadius"] = Value(50.0f);
    r["minRadius"] = Value(0.0f);
    r["rotatePerSecond"] = Value(90.0f);
    ParticleSystem* radius = addTo(h.scene(), r);
    radius->setPosition(Vec2::ZERO);

    h.frames(60);  // emitted on frame 1 and moved on every frame since: one second of its life
    ASSERT_EQ(gravity->getParticleCount(), 1);
    const auto& p = gravity->getParticles()[0];
    // After one second x is 100 * 1 and y is -100 * 1 / 2 = -50. Motion is added up frame by
    // frame, so y may miss the exact figure slightly: updating velocity first gives 100 * 1830 /
    // 3600 = 50.8. The tolerance allows for that. Size and alpha are halfway between start and
    // finish, at 20 and 0.5.
    EXPECT_NEAR(p.pos.x, 100.0f, 1.0f);
    EXPECT_NEAR(p.pos.y, -50.0f, 1.5f);  // half g t squared
    EXPECT_NEAR(p.size, 20.0f, 0.5f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);

    ASSERT_EQ(radius->getParticleCount(), 1);
    const auto& q = radius->getParticles()[0];
    // Half of the 2 s life has passed, so the radius has shrunk from 50 to 25. The angle has
    // turned by 90 degrees, which puts the particle straight above the centre.
    EXPECT_NEAR(q.pos.x, 0.0f, 0.5f);
    EXPECT_NEAR(q.pos.y, 25.0f, 0.5f);
}

struct PositionTypeCase {
    ParticleSystem::PositionType type;
    Vec2 expectedShift;  // of the particle in the world, after the emitter moves by (100, 0)
                         // and its parent by (0, 50)
};

TEST(ParticleSystemTest, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
    // A free particle stays put in the world. A relative one ignores the emitter's own move but
    // goes along with the parent. A grouped one follows both.
    const PositionTypeCase cases[] = {
        {ParticleSystem::PositionType::FREE, {0, 0}},
        {ParticleSystem::PositionType::RELATIVE, {0, 50}},
        {ParticleSystem::PositionType::GROUPED, {100, 50}},
    };
    for (const auto& c : cases) {
        qbtest::Harness h;
        eng::Node* parent = eng::Node::create();
        parent->setPosition(200, 300);
        parent->setScale(2.0f);  // world shifts must come out right through a scaled parent too
        h.scene()->addChild(parent);
        ParticleSystem* ps = addTo(parent, steadyEmitter(60, 1, 10));
        ps->setPositionType(c.type);
        ps->setPosition(10, 20);
        h.frames(1);
        ASSERT_EQ(ps->getParticleCount(), 1);
        // The draw position is in the emitter's own space and is converted with the transform of
        // the moment. For a free particle it must therefore change when the emitter moves: a shift
        // of 100 in the world has to be made good by -50 locally, because of the parent's scale of
        // 2.
        Vec2 before = ps->convertToWorldSpace(ps->getParticleDrawPosition(0));

        ps->setPosition(ps->getPosition() + Vec2(50, 0));  // 100 world points through the parent's scale
        parent->setPosition(parent->getPosition() + Vec2(0, 50));
        // No frame runs between the two readings, so the difference comes from the node moves
        // alone and the draw position has to use the current transforms.
        Vec2 after = ps->convertToWorldSpace(ps->getParticleDrawPosition(0));
        EXPECT_NEAR(after.x - before.x, c.expectedShift.x, 0.01f) << static_cast<int>(c.type);
        EXPECT_NEAR(after.y - before.y, c.expectedShift.y, 0.01f) << static_cast<int>(c.type);
    }
}

TEST(ParticleSystemTest, DrawsASoftDiscPerLiveParticle) {
    qbtest::Harness h;
    ValueMap d = steadyEmitter(60, 100, 10);
    d["startParticleSize"] = Value(16.0f);
    d["startColorRed"] = Value(1.0f);
    d["startColorGreen"] = Value(0.0f);
    d["startColorBlue"] = Value(0.0f);
    ParticleSystem* ps = addTo(h.scene(), d);
    h.frames(5);
    ps->setOpacity(128);
    // Passes in a fully opaque parent, so the displayed opacity is 128 * 255 / 255 = 128 by the
    // time the system is visited.
    ps->updateDisplayedOpacity(255);

    DiscRecorder rec;
    ps->visit(rec, eng::AffineTransform::IDENTITY, 0);
    ASSERT_EQ(rec.discs.size(), 5u);
    for (const auto& disc : rec.discs) {
        // The configured size is a diameter, so 16 becomes a radius of 8.
        EXPECT_FLOAT_EQ(disc.radius, 8.0f);
        EXPECT_EQ(disc.color.r, 255);
        EXPECT_EQ(disc.color.g, 0);
        // The system's opacity scales the particle's own alpha. The margin of 1 allows for
        // rounding on the way from float to byte.
        EXPECT_NEAR(disc.color.a, 128, 1);
    }
}

TEST(ParticleSystemTest, ReadsPlistFilesAndSurvivesMissingOnes) {
    qbtest::Harness h;
    eng::FileUtils::getInstance()->setResourceRoot(QUIMBO_TEST_FIXTURES);
    const std::string file = "particles/burst.plist";
    ParticleSystem* ps = ParticleSystem::create(file);
    ASSERT_NE(ps, nullptr);
    const auto& c = ps->getConfig();
    EXPECT_EQ(c.totalParticles, 30);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_FLOAT_EQ(c.emissionRate, 20.0f);  // 30 over a 1.5 s life
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.endColor.a, 0.0f);
    EXPECT_FLOAT_EQ(c.endSize, 4.0f);
    EXPECT_EQ(c.textureFileName, "spark.png");
    // A second system of the same file reads the cache and behaves the same.
    ParticleSystem* again = ParticleSystem::create(file);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getConfig().totalParticles, 30);
    h.scene()->addChild(ps);
    h.frames(30);
    // Half a second at the derived 20 per second gives 10, so the values read from the file also
    // drive the emission.
    EXPECT_EQ(ps->getParticleCount(), 10);

    // A missing file gives a harmless system that finishes at once.
    RefPtr<ParticleSystem> missing(ParticleSystem::create("no/such/effect.plist"));
    ASSERT_NE(missing.get(), nullptr);
    missing->setAutoRemoveOnFinish(true);
    h.scene()->addChild(missing.get());
    h.frames(2);
    EXPECT_EQ(missing->getParticleCount(), 0);
    EXPECT_EQ(missing->getParent(), nullptr);
}

// Numbers that no editor writes (NaN, 1e30) read as the defaults or the nearest sane value, and a
// system made from them runs and draws.
TEST(ParticleSystemTest, NumbersOutOfRangeReadAsDefaultsOrClamped) {
    qbtest::Harness h;
    eng::FileUtils::getInstance()->setResourceRoot(QUIMBO_TEST_FIXTURES);
    struct Case {
        const char* file;
        int totalParticles;
        ParticleSystem::EmitterMode mode;
        ParticleSystem::PositionType positionType;
    };
    // Three of the systems end up with room for no particles at all. They still have to be
    // created, added and stepped without trouble, next to one that does emit.
    const Case cases[] = {
        {"particles/particle_maxParticles_nan.plist", 0, ParticleSystem::EmitterMode::GRAVITY,
         ParticleSystem::PositionType::FREE},
        {"particles/particle_emitterType_1e30.plist", 0, ParticleSystem::EmitterMode::GRAVITY,
         ParticleSystem::PositionType::FREE},
        {"particles/particle_positionType_nan.plist", 0, ParticleSystem::EmitterMode::GRAVITY,
         ParticleSystem::PositionType::FREE},
        {"particles/particle_color_nan.plist", 50, ParticleSystem::EmitterMode::GRAVITY,
         ParticleSystem::PositionType::FREE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ParticleSystem* ps = ParticleSystem::create(c.file);
        ASSERT_NE(ps, nullptr);
        EXPECT_EQ(ps->getConfig().totalParticles, c.totalParticles);
        EXPECT_EQ(ps->getConfig().mode, c.mode);
        EXPECT_EQ(ps->getConfig().positionType, c.positionType);
        h.scene()->addChild(ps);
    }
    // All the systems are stepped together after the loop, so the checks above see the
    // configuration as it was read.
    h.frames(10);

    ValueMap huge = steadyEmitter(60, 100, 10);
    // Dictionary values may be text, so "1e30" and "nan" go through the conversion from string
    // before the range check. The count is brought down to at most 10000, and the size falls back
    // to its default of 10.
    huge["maxParticles"] = Value("1e30");
    huge["startParticleSize"] = Value("nan");
    huge["speed"] = Value(1e300);
    const auto config = ParticleSystem::Config::fromDictionary(huge);
    EXPECT_GT(config.totalParticles, 0);
    EXPECT_LE(config.totalParticles, 10000);
    EXPECT_FLOAT_EQ(config.startSize, 10.0f);
    // 1e300 is finite as a double but too large for a float, so it needs limiting before it is
    // narrowed. An infinite speed would spoil the positions from the first step on.
    EXPECT_TRUE(std::isfinite(config.speed));
}

TEST(ParticleSystemTest, ANanColourChannelDrawsAsItsDefault) {
    qbtest::Harness h;
    eng::FileUtils::getInstance()->setResourceRoot(QUIMBO_TEST_FIXTURES);
    ParticleSystem* ps = ParticleSystem::create("particles/particle_color_nan.plist");
    ASSERT_NE(ps, nullptr);
    // A NaN would pass through the interpolation and into the conversion to a byte, where the
    // result is undefined. Reading it as the default 1.0 gives 255 in the discs below.
    EXPECT_FLOAT_EQ(ps->getConfig().startColor.r, 1.0f);
    h.scene()->addChild(ps);
    h.frames(5);
    DiscRecorder rec;
    ps->visit(rec, eng::AffineTransform::IDENTITY, 0);
    // With no discs the loop below would pass without checking anything.
    ASSERT_FALSE(rec.discs.empty());
    for (const auto& disc : rec.discs) EXPECT_EQ(disc.color.r, 255);
}
