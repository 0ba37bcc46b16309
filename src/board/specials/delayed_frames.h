#pragma once

#include "eng/action/action.h"
#include "eng/base/recycled.h"
#include "eng/base/ref.h"

namespace eng {
class Animation;
}  // namespace eng

namespace qb {

// One look of a blast on a sprite of its own: hidden for a delay, then the animation's frames once,
// then hidden again (and removed from its parent, when asked). One action instead of a sequence of
// four: a large blast starts hundreds of them at once.
class DelayedFrames final : public eng::ActionInterval, public eng::Recycled<DelayedFrames> {
  public:
    static DelayedFrames* create(eng::Animation* animation, float delay, bool removeAtEnd);
    DelayedFrames* clone() const override;
    void startWithTarget(eng::Node* target) override;
    void update(float progress) override;

  private:
    friend class eng::Factory;
    DelayedFrames() = default;

    eng::RefPtr<eng::Animation> animation_;
    float delay_ = 0;
    bool removeAtEnd_ = false;
    int shown_ = -1;
    bool finished_ = false;
};

}  // namespace qb
