#pragma once

#include "core/sprite_effect.h"
#include "eng/scene/sprite.h"

namespace qb {

// A sprite that draws with the shader of its effect (one effect, retained).
class EffectSprite : public eng::Sprite {
  public:
    static EffectSprite* create();
    // A grey copy of `sprite` (its position, scale and frame), for the caller to put in its place.
    static EffectSprite* createGrey(eng::Sprite* sprite);

    // Makes the effect the sprite's shader; setting the current effect again does nothing.
    void setEffect(SpriteEffect* effect);
    SpriteEffect* getEffect() const { return effect_.get(); }

  private:
    eng::RefPtr<SpriteEffect> effect_;

  protected:
    EffectSprite() = default;
    friend class eng::Factory;
};

}  // namespace qb
