// 40 mascots of the board's size playing their pop animations, posed and drawn offscreen at
// 720 x 1280 with the software renderer, one frame per iteration (the pose for 1/60 s, the vertex
// build and the drawing); budget: median below 3 ms a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "eng/io/file_utils.h"
#include "eng/render/sdl_renderer.h"
#include "eng/runtime/director.h"
#include "eng/scene/scene.h"
#include "eng/skeleton/skeleton_animation.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280, kMascots = 40;
const char* const kPops[] = {"setPopAni", "kickPopAni", "cryPopAni", "squeezePopAni"};

void BM_FortyMascots(benchmark::State& state) {
    eng::FileUtils::getInstance()->setResourceRoot(QUIMBO_ASSETS_DIR);
    eng::Director* d = eng::Director::getInstance();
    d->setOpenGLView(eng::GLView::create("quimbo", eng::Size(kWidth, kHeight)));
    d->getOpenGLView()->setDesignResolutionSize(kWidth, kHeight);
    auto renderer = eng::SdlRenderer::createOffscreen(kWidth, kHeight);
    d->setRenderer(renderer.get());
    eng::Scene* scene = eng::Scene::create();
    d->runWithScene(scene);
    // Steps once with the scene still empty, so it is the running scene before any mascot joins
    // it.
    d->step(1.0 / 60);

    std::vector<eng::SkeletonAnimation*> mascots;
    for (int i = 0; i < kMascots; ++i) {
        // Six files and four animations cycle separately, so a pairing repeats only after 12
        // mascots: i = 7 takes file 2 with kPops[3].
        const std::string file = "hon_beautiful/hon_pity/bubble_tolbo_" + std::to_string(i % 6 + 1);
        auto* s = eng::SkeletonAnimation::createWithFile(file + ".skel", file + ".atlas");
        if (s->getData().getParts().empty()) {
            state.SkipWithError("the mascot files are missing from the built assets");
            return;
        }
        // Six columns, 120 apart: i = 39 falls in column 3, row 6, at (420, 860).
        s->setPosition(60.0f + 120.0f * static_cast<float>(i % 6),
                       200.0f + 110.0f * static_cast<float>(i / 6));
        s->setAnimation(0, kPops[i % 4], true);
        scene->addChild(s);
        mascots.push_back(s);
    }
    // One untimed draw first, so that work done only on a first draw stays out of the samples.
    d->drawScene();
    std::vector<double> frames;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The step is fixed, so the poses do not depend on how long a frame took.
        for (eng::SkeletonAnimation* s : mascots) s->update(1.0f / 60);
        d->drawScene();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        frames.push_back(ms);
        state.SetIterationTime(ms / 1e3);
    }
    // Sorted for the median; an even count takes the upper middle, so 4 frames give index 2.
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["vertices_each"] = static_cast<double>(mascots.front()->getData().getVertices().size());
    state.counters["budget_ms"] = 3;
    // The director holds only a raw pointer, so it lets go of the renderer before the unique_ptr
    // frees it on return.
    d->setRenderer(nullptr);
    eng::Director::destroyInstance();
}
// Manual time makes the library use the seconds passed to SetIterationTime, so 2.5 ms goes in as
// 0.0025.
BENCHMARK(BM_FortyMascots)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
