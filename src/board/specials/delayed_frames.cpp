/*
 * Plays an animation's frames on the target sprite after a wait, as one timed action. Starting it
 * hides the sprite; update then turns progress into seconds past the delay, picks the frame for
 * that time and shows it. At full progress the sprite is hidden again and, if asked, removed.
 */
#include "board/specials/delayed_frames.h"

#include <algorithm>
#include <cmath>

#include "eng/scene/animation.h"
#include "eng/scene/sprite.h"

namespace qb {

// A negative delay counts as 0. A delay of 0.5 s before an animation of 0.7 s lasts 1.2 s.
DelayedFrames* DelayedFrames::create(eng::Animation* animation, float delay, bool removeAtEnd) {
    return eng::createWith<DelayedFrames>([&](DelayedFrames& a) {
        a.animation_ = animation;
        a.delay_ = std::max(delay, 0.0f);
        a.removeAtEnd_ = removeAtEnd;
        return a.initWithDuration(a.delay_ + (animation ? animation->getDuration() : 0));
    });
}

DelayedFrames* DelayedFrames::clone() const { return create(animation_.get(), delay_, removeAtEnd_); }

void DelayedFrames::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
    finished_ = false;
    if (target) target->setVisible(false);
}

void DelayedFrames::update(float progress) {
    auto* sprite = dynamic_cast<eng::Sprite*>(target_);
    if (!sprite || finished_ || !animation_) return;
    if (progress >= 1.0f) {
        finished_ = true;
        sprite->setVisible(false);
        // The manager keeps the node alive until this step ends, so removing it here is safe.
        if (removeAtEnd_) sprite->removeFromParentAndCleanup(true);
        return;
    }
    const double t = static_cast<double>(progress) * getDuration() - delay_;
    if (t < 0) return;
    const auto& frames = animation_->getFrames();
    const int n = static_cast<int>(frames.size());
    if (n == 0) return;
    const double per = animation_->getDelayPerUnit();
    // With 0.1 s a frame, t = 0.25 gives index 2. The clamp holds the last frame when rounding
    // reaches n.
    const int index =
        per > 0 ? std::clamp(static_cast<int>(std::floor((t + kTimeEpsilon) / per)), 0, n - 1) : n - 1;
    if (index != shown_) {
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)].get());
        shown_ = index;
    }
    sprite->setVisible(true);
}

}  // namespace qb
