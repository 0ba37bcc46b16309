#pragma once

#include <string>
#include <vector>

#include "eng/base/geometry.h"

namespace eng {
class Animation;
class Node;
class ParticleSystem;
class Sprite;
class SpriteFrame;
}  // namespace eng

namespace qb {

// Small helpers for sprites, frame animations and particle effects that many screens share.

// A sprite of the frame, anchored at its centre, placed at `position` and added to `parent`.
eng::Sprite* addChildByCenterPoint(eng::Node* parent, const std::string& frameName, eng::Vec2 position);
// The same with the given anchor.
eng::Sprite* addFrameChildByPoint(eng::Node* parent, const std::string& frameName, eng::Vec2 position,
                                  eng::Vec2 anchor);

// The frame from the sprite-frame cache; nullptr when no sheet lists it.
eng::SpriteFrame* getDisplayFrame(const std::string& frameName);
// The frame prefix + n + ".png".
eng::SpriteFrame* getDisplayFrame(const std::string& prefix, int n);

// The names of the n frames of an animation that starts at `start`: prefix + ((i mod n) + 1) + ".png"
// for i = start .. start + n - 1 (start 2 of 4 gives 3, 4, 1, 2).
std::vector<std::string> animationFrameNames(const std::string& prefix, int n, int start);
// A one-pass animation of those frames, `delay` seconds each, cached under `key` and returned.
eng::Animation* addAnimation(const std::string& prefix, int n, float delay, const std::string& key,
                             int start);
// The same with the frames n, n - 1, ..., 1.
eng::Animation* addReverseAnimation(const std::string& prefix, int n, float delay, const std::string& key);

// A particle system from a ".plist" file, anchored, placed and scaled, added to `parent`; it removes
// itself when it has finished.
eng::ParticleSystem* addParticleEffect(eng::Node* parent, const std::string& plistFile, eng::Vec2 position,
                                       eng::Vec2 anchor, float scale);

// Stops every running action of the node (nothing for null).
void stopNodeActions(eng::Node* node);

}  // namespace qb
