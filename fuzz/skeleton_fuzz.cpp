// A skeleton file: read, and every animation and event looked up by name.
#include "eng/skeleton/skeleton_data.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto skeleton = eng::SkeletonData::parse(fuzz::text(data, size), &error);
    if (skeleton) {
        (void)skeleton->getSize();
        for (const eng::SkeletonAnimationData& animation : skeleton->getAnimations()) {
            (void)skeleton->findAnimation(animation.name);
            for (const eng::SkeletonEvent& event : animation.events) (void)event.name.size();
        }
        (void)skeleton->findAnimation("");
    }
    return 0;
}
