/*
 * Assembles a gold cup from discs and panels, and hands it to attachIcon() together with the
 * functions, name and colour of the mini cup event.
 */
#include "events/wheels/monkey_run_icon.h"

#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/wheels/layer_mini_cup.h"

namespace qb {

MonkeyRunIcon* MonkeyRunIcon::create() { return eng::createAndInit<MonkeyRunIcon>(); }

void MonkeyRunIcon::attachTo(eng::Node* place, eng::Node* home) {
    // A cup: bowl, stem and foot in gold, with a star on the bowl.
    eng::Node* cup = eng::Node::create();
    eng::Sprite* bowl = board_art::disc(0xffc300, 54);
    bowl->setPosition(eng::Vec2(0, 10));
    cup->addChild(bowl);
    for (const float x : {-30.0f, 30.0f}) {
        eng::Sprite* handle = board_art::disc(0xffd60a, 20);
        handle->setPosition(eng::Vec2(x, 14));
        cup->addChild(handle);
    }
    // The stem spans y -32 to -12 and the foot -40 to -28, so they overlap by 4 and no gap shows
    // between them.
    eng::Sprite* stem = board_art::panel(0xe09f3e, 12, 20);
    stem->setPosition(eng::Vec2(0, -22));
    cup->addChild(stem);
    eng::Sprite* foot = board_art::panel(0xe09f3e, 40, 12);
    foot->setPosition(eng::Vec2(0, -34));
    cup->addChild(foot);
    eng::Sprite* star = board_art::star();
    star->setScale(0.18f);
    star->setPosition(eng::Vec2(0, 10));
    // The higher order keeps the star in front of the bowl, whose centre it shares.
    cup->addChild(star, 1);
    // The fields go by position, so the null must stay: it fills the place where the magic pair's
    // icon passes its board's name.
    const Event event{&LayerMiniCup::getTimeLeft,
                      &LayerMiniCup::hasEnoughTickets,
                      [] { return LayerMiniCup::planTickets().playable; },
                      LayerMiniCup::kName,
                      nullptr,
                      [] { return static_cast<eng::Node*>(LayerMiniCup::create()); }};
    attachIcon(place, home, event, LayerMiniCup::kColour, cup, kName);
}

}  // namespace qb
