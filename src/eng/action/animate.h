#pragma once

#include "eng/action/action.h"
#include "eng/base/ref.h"

namespace eng {

class Animation;
class SpriteFrame;

// Plays an Animation on a sprite: frame i (of n) shows from i x delay to (i + 1) x delay of each
// loop, and the last frame stays once the action ends (or the sprite's own frame comes back, when
// the animation restores it). On a node that is not a sprite it only takes its time.
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animate* clone() const override;
    // The frames in the opposite order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

  protected:
    friend class Factory;
    Animate() = default;

  private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    int shown_ = -1;  // the frame shown so far (-1 before the first step)
};

}  // namespace eng
