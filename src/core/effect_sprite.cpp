#include "core/effect_sprite.h"

#include "eng/scene/sprite_frame.h"

namespace qb {

EffectSprite* EffectSprite::create() { return eng::createAndInit<EffectSprite>(); }

EffectSprite* EffectSprite::createGrey(eng::Sprite* sprite) {
    EffectSprite* grey = create();
    if (!grey) return nullptr;
    // Without a source sprite the result is still grey, but no frame is set.
    if (sprite) {
        grey->setSpriteFrame(sprite->getSpriteFrame());
        grey->setPosition(sprite->getPosition());
        grey->setScale(sprite->getScaleX(), sprite->getScaleY());
    }
    grey->setEffect(GreyScaleEffect::create());
    return grey;
}

void EffectSprite::setEffect(SpriteEffect* effect) {
    if (effect == effect_.get()) return;
    if (effect) effect->setTarget(this);
    effect_ = effect;
    // No effect, or one without a program state, turns grey off instead.
    if (effect && effect->getProgramState()) {
        effect->getProgramState()->applyTo(*this);
    } else {
        setGrey(false);
    }
}

}  // namespace qb
