/*
 * Draws a small fan of one card back and one star face, and hands it to attachIcon() together with
 * the functions and names of the magic pair event.
 */
#include "events/wheels/magic_pair_icon.h"

#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/layer_magic_pair_board.h"
#include "events/wheels/magic_pair_art.h"

namespace qb {

MagicPairIcon* MagicPairIcon::create() { return eng::createAndInit<MagicPairIcon>(); }

void MagicPairIcon::attachTo(eng::Node* place, eng::Node* home) {
    eng::Node* cards = eng::Node::create();
    eng::Node* back = magic_pair_art::cardBack();
    back->setRotation(-12);
    back->setPosition(eng::Vec2(-10, 0));
    cards->addChild(back);
    eng::Node* face = magic_pair_art::cardFace(0);
    face->setRotation(10);
    face->setPosition(eng::Vec2(12, -2));
    cards->addChild(face);
    // The cards are built at full size and shrunk together, so the offsets above are in card
    // units; 132 by 172 becomes about 55 by 72.
    cards->setScale(0.42f);
    // The initialisers go by position. The map layer is created only when the last function is
    // called, not while the icon is attached.
    const Event event{&LayerMagicPair::getTimeLeft,
                      &LayerMagicPair::hasEnoughTickets,
                      [] { return LayerMagicPair::planTickets().playable; },
                      LayerMagicPair::kName,
                      LayerMagicPairBoard::kName,
                      [] { return static_cast<eng::Node*>(LayerMagicPair::create()); }};
    attachIcon(place, home, event, 0x7b2cbf, cards, kName);
}

}  // namespace qb
