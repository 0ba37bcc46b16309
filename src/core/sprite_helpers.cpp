/*
 * Creates sprites, frame animations and particle systems in one call each. The sprite and particle
 * helpers return nullptr when creation fails; with a null parent they return the new node
 * unattached. The two animation builders differ only in the order of their name lists, and
 * cacheAnimation turns either list into an animation in the shared cache.
 */
#include "core/sprite_helpers.h"

#include "eng/scene/animation.h"
#include "eng/scene/particle_system.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"

namespace qb {

eng::Sprite* addChildByCenterPoint(eng::Node* parent, const std::string& frameName, eng::Vec2 position) {
    return addFrameChildByPoint(parent, frameName, position, eng::Vec2(0.5f, 0.5f));
}

eng::Sprite* addFrameChildByPoint(eng::Node* parent, const std::string& frameName, eng::Vec2 position,
                                  eng::Vec2 anchor) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frameName);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    if (parent) parent->addChild(sprite);
    return sprite;
}

eng::SpriteFrame* getDisplayFrame(const std::string& frameName) {
    return eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
}

eng::SpriteFrame* getDisplayFrame(const std::string& prefix, int n) {
    // The number is not padded: prefix "a" and n = 3 look up "a3.png".
    return getDisplayFrame(prefix + std::to_string(n) + ".png");
}

std::vector<std::string> animationFrameNames(const std::string& prefix, int n, int start) {
    std::vector<std::string> names;
    if (n < 1) return names;
    for (int i = start; i < start + n; ++i) {
        // In C++ the remainder takes the sign of the dividend, so n is added and the remainder
        // taken again to land in 0..n-1. With n = 4 and i = -1: -1 % 4 is -1, plus 4 is 3, which
        // names frame 4.
        const int k = ((i % n) + n) % n;  // a negative start still counts round
        names.push_back(prefix + std::to_string(k + 1) + ".png");
    }
    return names;
}

namespace {
// List order is playing order. An empty list still creates and caches an animation, one without
// frames.
eng::Animation* cacheAnimation(const std::vector<std::string>& names, float delay, const std::string& key) {
    eng::Animation* animation = eng::Animation::create();
    for (const std::string& name : names) animation->addSpriteFrameWithName(name);
    animation->setDelayPerUnit(delay);
    animation->setLoops(1);
    eng::AnimationCache::getInstance()->addAnimation(animation, key);
    return animation;
}
}  // namespace

eng::Animation* addAnimation(const std::string& prefix, int n, float delay, const std::string& key,
                             int start) {
    return cacheAnimation(animationFrameNames(prefix, n, start), delay, key);
}

eng::Animation* addReverseAnimation(const std::string& prefix, int n, float delay, const std::string& key) {
    std::vector<std::string> names;
    // File numbers count from 1, so n = 3 gives 3, 2, 1; n below 1 gives an empty list.
    for (int i = n; i >= 1; --i) names.push_back(prefix + std::to_string(i) + ".png");
    return cacheAnimation(names, delay, key);
}

eng::ParticleSystem* addParticleEffect(eng::Node* parent, const std::string& plistFile, eng::Vec2 position,
                                       eng::Vec2 anchor, float scale) {
    eng::ParticleSystem* particles = eng::ParticleSystem::create(plistFile);
    if (!particles) return nullptr;
    particles->setAutoRemoveOnFinish(true);
    particles->setAnchorPoint(anchor);
    particles->setPosition(position);
    particles->setScale(scale);
    if (parent) parent->addChild(particles);
    return particles;
}

void stopNodeActions(eng::Node* node) {
    if (node) node->stopAllActions();
}

}  // namespace qb
