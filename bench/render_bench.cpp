// Drawing offscreen at 720 x 1280 with the software renderer:
//  - a level-like frame: background, 200 bubbles, 60 HUD sprites and 40 labels that do not change;
//    budget: below 16 ms;
//  - 1,000 bubble sprites through the node tree, beside the floor in the same run: SDL's own
//    software renderer copying the same 1,000 textures with the same blend mode (RenderCopy only),
//    flushed each time; budget: within 1.5 times the floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "eng/io/file_utils.h"
#include "eng/render/sdl_renderer.h"
#include "eng/runtime/director.h"
#include "eng/scene/label.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;
const int kColours[] = {1, 2, 3, 4, 70, 71};

std::string bubbleFrame(int i) {
    char name[64];
    std::snprintf(name, sizeof name, "sin_proje_noisy%d_%d.png", kColours[i % 6], (i / 6) % 17);
    return name;
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// A Director with a running scene drawing into an offscreen renderer.
class Stage {
  public:
    Stage() {
        eng::FileUtils::getInstance()->setResourceRoot(QUIMBO_ASSETS_DIR);
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_by_underflow.plist");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_ice_cli.plist");
        eng::Director* d = eng::Director::getInstance();
        d->setOpenGLView(eng::GLView::create("quimbo", eng::Size(kWidth, kHeight)));
        d->getOpenGLView()->setDesignResolutionSize(kWidth, kHeight);
        renderer = eng::SdlRenderer::createOffscreen(kWidth, kHeight);
        d->setRenderer(renderer.get());
        scene = eng::Scene::create();
        d->runWithScene(scene);
        d->step(1.0 / 60);  // makes the scene current
    }
    ~Stage() {
        eng::Director::getInstance()->setRenderer(nullptr);
        eng::Director::destroyInstance();
        renderer.reset();
    }
    eng::Sprite* sprite(const std::string& frame, float x, float y, eng::Node* parent = nullptr) {
        eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
        s->setPosition(x, y);
        (parent ? parent : scene)->addChild(s);
        return s;
    }

    std::unique_ptr<eng::SdlRenderer> renderer;
    eng::Scene* scene = nullptr;
};

void BM_LevelLikeFrame(benchmark::State& state) {
    Stage stage;
    // The board: ten rows of bubbles, odd rows shifted half a bubble, a background behind.
    eng::LayerColor* back = eng::LayerColor::create(eng::Color4B(30, 50, 90, 255), kWidth, kHeight);
    stage.scene->addChild(back, -1);
    for (int i = 0; i < 200; ++i) {
        const int row = i / 12, col = i % 12;
        stage.sprite(bubbleFrame(i), 30.0f + 60.0f * col + (row % 2 ? 30.0f : 0.0f), 1100.0f - 52.0f * row);
    }
    // HUD: buttons, icons, markers and frames around the board.
    const char* hud[] = {"pit_compi_queue.png",
                         "pot_filte_butter.png",
                         "star.png",
                         "con_data__waikiki.png",
                         "care/better/booster_item_101.png",
                         "care/better/booster_item_102.png"};
    for (int i = 0; i < 60; ++i) {
        stage.sprite(hud[i % 6], 40.0f + 62.0f * static_cast<float>(i % 11),
                     60.0f + 70.0f * static_cast<float>(i / 11));
    }
    for (int i = 0; i < 40; ++i) {
        eng::Label* l =
            eng::Label::createWithTTF("Score " + std::to_string(1000 * i), "since/DEFAULTall_west.ttf", 26);
        l->setPosition(120.0f + 160.0f * static_cast<float>(i % 4),
                       1240.0f - 40.0f * static_cast<float>(i / 4));
        stage.scene->addChild(l);
    }
    eng::Director* d = eng::Director::getInstance();
    d->drawScene();  // the first frame rasterises; the budget is for the frames after it
    for (auto _ : state) d->drawScene();
    state.counters["sprites"] = 260;
    state.counters["labels"] = 40;
    state.counters["budget_ms"] = 16;
}
BENCHMARK(BM_LevelLikeFrame)->Unit(benchmark::kMillisecond);

// 1,000 bubbles in four staggered layers over the whole screen.
std::vector<eng::Vec2> bubblePositions() {
    std::vector<eng::Vec2> p;
    for (int i = 0; i < 1000; ++i) {
        const int layer = i / 250, k = i % 250;
        const int row = k / 12, col = k % 12;
        p.emplace_back(30.0f + 60.0f * col + 15.0f * layer, 40.0f + 60.0f * row + 15.0f * layer);
    }
    return p;
}

// Each iteration draws the bubbles through the node tree (the iteration's time) and then the floor:
// SDL's software renderer copying the same 1,000 textures to the same rectangles, flushed.
void BM_ThousandBubblesBesideFloor(benchmark::State& state) {
    Stage stage;
    const auto pos = bubblePositions();
    for (int i = 0; i < 1000; ++i) stage.sprite(bubbleFrame(i), pos[i].x, pos[i].y);
    SDL_Renderer* sdl = stage.renderer->getSdlRenderer();
    std::vector<SDL_Texture*> textures;
    std::vector<SDL_FRect> rects;
    for (int i = 0; i < 1000; ++i) {
        const eng::SpriteFrame* f =
            eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(bubbleFrame(i));
        if (!f) {
            state.SkipWithError("the sprite sheets are missing from the built assets");
            return;
        }
        textures.push_back(stage.renderer->getFrameTexture(*f));
        const eng::Size s = f->getOriginalSize();
        rects.push_back(
            SDL_FRect{pos[i].x - s.width / 2, kHeight - pos[i].y - s.height / 2, s.width, s.height});
    }
    eng::Director* d = eng::Director::getInstance();
    d->drawScene();
    double treeMs = 0, floorMs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        d->drawScene();
        const double tree = msSince(t0);
        t0 = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (int i = 0; i < 1000; ++i) SDL_RenderCopyF(sdl, textures[i], nullptr, &rects[i]);
        SDL_RenderFlush(sdl);
        floorMs += msSince(t0);
        treeMs += tree;
        state.SetIterationTime(tree / 1e3);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["floor_ms"] = floorMs / static_cast<double>(state.iterations());
    state.counters["ratio"] = floorMs > 0 ? treeMs / floorMs : 0;
    state.counters["budget_ratio"] = 1.5;
}
BENCHMARK(BM_ThousandBubblesBesideFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
