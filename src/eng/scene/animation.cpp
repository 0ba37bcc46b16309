/*
 * Builds animations from sprite frames or frame names, and keeps a cache of them by name. Both
 * ways of adding end in addSpriteFrame(), which appends to the list. The cache is created on first
 * use and lasts until destroyInstance(); the next getInstance() then starts an empty one.
 */
#include "eng/scene/animation.h"

#include "eng/scene/sprite_frame.h"

namespace eng {

Animation* Animation::create() { return createAndInit<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    return createWith<Animation>(
        [&](Animation& animation) { return animation.initWithSpriteFrames(frames, delayPerUnit, loops); });
}

bool Animation::initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                     unsigned loops) {
    // Appends to any frames already held.
    for (SpriteFrame* f : frames) addSpriteFrame(f);
    delay_ = delayPerUnit;
    loops_ = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // Null frames are skipped, so the list, and the duration computed from it, can be shorter than
    // the caller's input.
    if (frame) frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithName(const std::string& frameName) {
    addSpriteFrame(SpriteFrameCache::getInstance()->getOrPlaceholder(frameName));
}

Animation* Animation::clone() const {
    Animation* copy = Animation::create();
    // Copies the list, not the pictures: both animations point to the same sprite frames, but
    // adding a frame to one leaves the other unchanged.
    copy->frames_ = frames_;
    copy->delay_ = delay_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

namespace {
AnimationCache* g_cache = nullptr;
}

AnimationCache* AnimationCache::getInstance() {
    if (!g_cache) g_cache = new AnimationCache();
    return g_cache;
}

void AnimationCache::destroyInstance() {
    delete g_cache;
    g_cache = nullptr;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // A null animation removes the name, so the cache never stores a null entry.
    if (!animation) {
        animations_.erase(name);
        return;
    }
    animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) { animations_.erase(name); }

}  // namespace eng
