// 50 particle systems of 100 live particles each, stepped one 1/60 s frame and drawn, as the board's
// bursts are. Offscreen: the SDL software renderer at the design size; step only: a renderer that
// draws nothing, to show what the simulation itself costs. Budgets: stepped and drawn below 16 ms
// (one frame at 60 fps, for far more particles than a level shows at once); stepped only below
// 0.25 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "eng/base/ref.h"
#include "eng/render/renderer.h"
#include "eng/render/sdl_renderer.h"
#include "eng/runtime/director.h"
#include "eng/scene/node.h"
#include "eng/scene/particle_system.h"

namespace {

constexpr int kSystems = 50;
constexpr int kParticles = 100;
constexpr float kFrame = 1.0f / 60.0f;

eng::ValueMap burst() {
    eng::ValueMap d;
    d["maxParticles"] = eng::Value(kParticles);
    d["particleLifespan"] = eng::Value(1.0f);
    d["particleLifespanVariance"] = eng::Value(0.0f);
    d["emissionRate"] = eng::Value(static_cast<float>(kParticles));  // a full system in steady state
    d["duration"] = eng::Value(-1.0f);
    d["angle"] = eng::Value(90.0f);
    d["angleVariance"] = eng::Value(180.0f);
    d["speed"] = eng::Value(80.0f);
    d["speedVariance"] = eng::Value(30.0f);
    d["gravityy"] = eng::Value(-120.0f);
    d["radialAcceleration"] = eng::Value(10.0f);
    d["tangentialAcceleration"] = eng::Value(5.0f);
    d["startParticleSize"] = eng::Value(18.0f);
    d["startParticleSizeVariance"] = eng::Value(6.0f);
    d["finishParticleSize"] = eng::Value(4.0f);
    d["startColorRed"] = eng::Value(1.0f);
    d["startColorGreen"] = eng::Value(0.8f);
    d["startColorBlue"] = eng::Value(0.3f);
    d["startColorAlpha"] = eng::Value(1.0f);
    d["finishColorRed"] = eng::Value(1.0f);
    d["finishColorGreen"] = eng::Value(0.3f);
    d["finishColorBlue"] = eng::Value(0.1f);
    d["finishColorAlpha"] = eng::Value(0.0f);
    return d;
}

struct Field {
    eng::RefPtr<eng::Node> root;
    std::vector<eng::ParticleSystem*> systems;

    Field() {
        root = eng::Node::create();
        const eng::ValueMap d = burst();
        for (int i = 0; i < kSystems; ++i) {
            eng::ParticleSystem* ps = eng::ParticleSystem::create(d);
            ps->setPosition(60.0f + (i % 10) * 66.0f, 200.0f + (i / 10) * 200.0f);
            root->addChild(ps);
            systems.push_back(ps);
        }
        eng::AutoreleasePool::instance().clear();
        for (int f = 0; f < 120; ++f) step();  // warm up to a full system each
    }
    void step() {
        for (auto* ps : systems) ps->update(kFrame);
    }
    int liveParticles() const {
        int n = 0;
        for (auto* ps : systems) n += ps->getParticleCount();
        return n;
    }
};

void run(benchmark::State& state, eng::Renderer& renderer, double budgetMs) {
    Field field;
    const eng::Size design(720, 1280);
    for (auto _ : state) {
        field.step();
        renderer.beginFrame(design);
        field.root->visit(renderer, eng::AffineTransform::IDENTITY, 0);
        renderer.endFrame();
    }
    state.counters["particles"] = field.liveParticles();
    state.counters["budget_ms"] = budgetMs;
}

void BM_Particles_StepAndDrawOffscreen(benchmark::State& state) {
    eng::Director::getInstance();
    auto renderer = eng::SdlRenderer::createOffscreen(720, 1280);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    run(state, *renderer, 16);
}
BENCHMARK(BM_Particles_StepAndDrawOffscreen)->Unit(benchmark::kMillisecond);

void BM_Particles_StepOnly(benchmark::State& state) {
    eng::Director::getInstance();
    eng::NullRenderer renderer;
    run(state, renderer, 0.25);
}
BENCHMARK(BM_Particles_StepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
