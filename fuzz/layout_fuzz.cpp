// The layout loader: the node tree and the timeline of one file, the timeline then played on the tree
// (jumps, once and looping, stepped past its end) and the tree drawn.
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/render/font_cache.h"
#include "eng/render/renderer.h"
#include "eng/scene/node.h"
#include "eng/scene/sprite_frame.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string json = fuzz::text(data, size);
    eng::Node* root = eng::LayoutLoader::createNodeFromString(json, "fuzz.layout");
    eng::ActionTimeline* timeline = eng::LayoutLoader::createTimelineFromString(json, "fuzz.layout");
    if (root && timeline) {
        eng::NullRenderer renderer;
        // The timeline reports a path it cannot resolve once per root name and path for the whole
        // process; one fixed name keeps that to the paths alone.
        root->setName("fuzz");
        root->runAction(timeline);
        const int last = timeline->getDuration();
        timeline->gotoFrameAndPlay(0, true);
        for (int i = 0; i < 8; ++i) timeline->step(0.25);
        timeline->gotoFrameAndPlay(0, last, last / 2, false);
        for (int i = 0; i < 8; ++i) timeline->step(1.0);
        timeline->gotoFrameAndPause(last);
        root->visit(renderer, eng::AffineTransform::IDENTITY, 0);
        root->stopAllActions();
    }
    fuzz::endRun();
    // Every picture name got a placeholder frame and every font name and size a cache entry; drop
    // them so that the caches do not grow from run to run.
    eng::SpriteFrameCache::destroyInstance();
    eng::FontCache::destroyInstance();
    return 0;
}
