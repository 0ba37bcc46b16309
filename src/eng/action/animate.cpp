/*
 * Turns the progress of a timed action into sprite frames. init() fixes the length from the
 * animation's duration and loops, startWithTarget() resets the shown frame and may keep the
 * sprite's own frame, update() picks a frame from the progress, and stop() puts the kept frame
 * back. clone() and reverse() build new actions through create(), so neither shares playback state
 * with this one.
 */
#include "eng/action/animate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "eng/scene/animation.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"

namespace eng {

Animate* Animate::create(Animation* animation) { return createAndInit<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    // An animation with 0 loops is played once, as the count is raised to at least 1.
    return initWithDuration(animation->getDuration() * std::max(1u, animation->getLoops()));
}

Animate* Animate::clone() const {
    Animate* copy = Animate::create(animation_->clone());
    copy->setTag(getTag());
    return copy;
}

Animate* Animate::reverse() const {
    const auto& frames = animation_->getFrames();
    std::vector<SpriteFrame*> reversed;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) reversed.push_back(it->get());
    Animation* back =
        Animation::createWithSpriteFrames(reversed, animation_->getDelayPerUnit(), animation_->getLoops());
    back->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return Animate::create(back);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 matches no index, so the first update() sets a frame even when the action is started
    // again.
    shown_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite && animation_->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr;
}

void Animate::stop() {
    if (originalFrame_) {
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(originalFrame_.get());
        // Dropping the frame here keeps a second stop() from setting it again.
        originalFrame_ = nullptr;
    }
    ActionInterval::stop();
}

void Animate::update(float progress) {
    const auto& frames = animation_->getFrames();
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (frames.empty() || !sprite) return;
    const int n = static_cast<int>(frames.size());
    const double delay = animation_->getDelayPerUnit();
    // The last frame is the default because the modulo below would wrap at the end: 3 frames at
    // 0.2 over two loops give 6 units at 1.2, and 6 % 3 is frame 0. It also avoids dividing by a
    // zero delay.
    int index = n - 1;
    if (progress < 1.0f && delay > 0) {
        // Frames shown so far across all loops; a boundary reached within the action tolerance counts.
        double t = static_cast<double>(progress) * getDuration();
        // With those numbers, progress 0.75 gives t = 0.9, so 4 units and frame 1 of the second
        // loop.
        long units = static_cast<long>(std::floor((t + kTimeEpsilon) / delay));
        index = static_cast<int>(std::max(0L, units) % n);
    }
    if (index != shown_) {
        sprite->setSpriteFrame(frames[index].get());
        shown_ = index;
    }
}

}  // namespace eng
