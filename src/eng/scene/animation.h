#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "eng/base/ref.h"

namespace eng {

class SpriteFrame;

// A flip-book: sprite frames shown one after another, each for the same delay, played `loops`
// times. The Animate action plays it on a sprite.
class Animation : public Ref {
  public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    bool init() { return true; }
    bool initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame by name from the sprite-frame cache (a placeholder when no sheet lists it).
    void addSpriteFrameWithName(const std::string& frameName);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Whether the sprite shows its own frame again when the animation stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    // One pass: frames x delay (seconds).
    double getDuration() const { return static_cast<double>(frames_.size()) * delay_; }

    Animation* clone() const;

  protected:
    friend class Factory;
    Animation() = default;

  private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

// Animations by name, shared across the game.
class AnimationCache {
  public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    // Replaces an animation already cached under the name.
    void addAnimation(Animation* animation, const std::string& name);
    // nullptr when none is cached under the name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);

  private:
    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace eng
