/*
 * Plays a short celebration that needs nothing from its caller after it is added. init builds one
 * burst node holding a glow, two cards and five stars, starts all their timed actions at once, and
 * lets a last action remove the layer.
 */
#include "events/wheels/layer_magic_pair_win.h"

#include "core/common_helpers.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/runtime/director.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/wheels/magic_pair_art.h"

namespace qb {

LayerMagicPairWin* LayerMagicPairWin::create() { return eng::createAndInit<LayerMagicPairWin>(); }

bool LayerMagicPairWin::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_con_australianaussie");
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    eng::Node* burst = eng::Node::create();
    // The origin of the burst sits 150 above the middle of the screen; the glow, cards and stars
    // are placed relative to it.
    burst->setPosition(eng::Vec2(visible.width / 2, visible.height / 2 + 150));
    addChild(burst);
    eng::Sprite* glow = board_art::disc(0xffe066, 380);
    glow->setOpacity(0);
    // The glow runs 0.3 + 2.2 + 0.4 = 2.9 s, so it has faded out just before the layer goes at
    // kShowSeconds.
    glow->runAction(eng::Sequence::create(eng::FadeTo::create(0.3f, 110), eng::DelayTime::create(2.2f),
                                          eng::FadeTo::create(0.4f, 0)));
    burst->addChild(glow);
    // A matched pair in the middle, the stars popping in one after another around it.
    for (int i = 0; i < 2; ++i) {
        eng::Node* card = magic_pair_art::cardFace(0);
        card->setRotation(i == 0 ? -14.0f : 14.0f);
        card->setPosition(eng::Vec2(i == 0 ? -60.0f : 60.0f, -10));
        card->setScale(0);
        card->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(0.35f, 0.9f)));
        burst->addChild(card, 1);
    }
    const eng::Vec2 stars[] = {{-180, 80}, {0, 170}, {180, 80}, {-140, -140}, {140, -140}};
    for (int i = 0; i < 5; ++i) {
        eng::Sprite* star = board_art::star();
        star->setPosition(stars[i]);
        star->setScale(0);
        // The top star (i = 1) is the largest at 1.1, its neighbours 0 and 2 get 0.85, the lower
        // two 0.55.
        const float scale = i == 1 ? 1.1f : i < 3 ? 0.85f : 0.55f;
        // Star i waits 0.25 + 0.15 * i seconds: the first pops at 0.25 s, the last at 0.85 s.
        star->runAction(eng::Sequence::create(eng::DelayTime::create(0.25f + 0.15f * static_cast<float>(i)),
                                              eng::EaseBackOut::create(eng::ScaleTo::create(0.3f, scale)),
                                              eng::RotateBy::create(2.0f, i % 2 ? 40.0f : -40.0f)));
        burst->addChild(star, 2);
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(kShowSeconds), eng::RemoveSelf::create()));
    return true;
}

}  // namespace qb
