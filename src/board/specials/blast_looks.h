#pragma once

#include <cstddef>
#include <vector>

#include "eng/action/action.h"
#include "eng/base/ref.h"

namespace eng {
class Animation;
class Sprite;
}  // namespace eng

namespace qb {

class IdleSpritePool;

// The looks of blasts, each on a sprite of its own: hidden for a delay, then the animation's frames
// once, then hidden again (removed from its parent, or given back to its pool, at the end). One action
// over a flat list instead of an action a sprite: a band over a full board starts more than a hundred
// looks in one frame. Each look steps exactly as an action of its own on its sprite would: one started
// within a frame gets its zero step at once and its first timed step with the next frame; a paused
// sprite waits, and one whose actions are stopped (removed with cleanup) leaves the list as it stands.
class BlastLooks final : public eng::ActionInterval {
  public:
    // Room for this many looks at once, taken when the board is built.
    static BlastLooks* create(std::size_t room);
    BlastLooks* clone() const override { return create(looks_.capacity()); }

    // `pool` and `slot` name where the sprite goes back; nullptr for a sprite of its own.
    void add(eng::Sprite* sprite, eng::Animation* animation, float delay, bool removeAtEnd,
             IdleSpritePool* pool, std::size_t slot);
    // Whether the action runs on a node (it leaves it once its list is empty).
    bool isRunning() const { return target_ != nullptr; }

    void startWithTarget(eng::Node* target) override;
    void stop() override;
    bool isDone() const override { return looks_.empty(); }
    void step(double dt) override;

  private:
    friend class eng::Factory;
    BlastLooks() = default;

    struct Look {
        eng::RefPtr<eng::Sprite> sprite;
        eng::RefPtr<eng::Animation> animation;
        IdleSpritePool* pool = nullptr;
        std::size_t slot = 0;
        double duration = 0;
        double elapsed = 0;
        float delay = 0;
        int shown = -1;
        unsigned stops = 0;
        unsigned long startFrame = 0;  // no timed step in the frame it started in
        bool startedInFrame = false;
        bool removeAtEnd = false;
        bool finished = false;
    };
    // Shows the look as it stands at `progress` of its time; false once it has ended.
    static bool show(Look& look, float progress);
    static void end(Look& look);

    std::vector<Look> looks_;
};

}  // namespace qb
