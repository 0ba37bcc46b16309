/*
 * Builds the card backs, card faces and event tickets out of the shared board pieces and inventory
 * icons. Each function returns a new node with its parts placed around the node's origin, so a
 * caller can turn, scale or move the whole as one. The cards and tickets hold no state and know
 * nothing of the game's rules.
 */
#include "events/wheels/magic_pair_art.h"

#include "core/inventory.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"

namespace qb::magic_pair_art {

namespace {

// Fifteen pictures a player tells apart at a glance, from the game's own painted pieces.
eng::Node* picture(int kind) {
    // The cases must cover the kinds that MagicPairBoardRules deals, 0 to kPictures - 1. A kind
    // without a case gives null, and cardFace() then returns a blank card instead of failing.
    switch (kind) {
        case 0:
            return board_art::star();
        case 1:
            return board_art::shell(false);
        case 2:
            return board_art::shell(true);
        case 3:
            return board_art::ghost();
        case 4:
            return board_art::gift();
        case 5:
            return board_art::pawn();
        case 6:
            return board_art::plane();
        case 7:
            return board_art::die(1);
        case 8:
            return board_art::die(4);
        case 9:
            return board_art::building(0);
        case 10:
            return board_art::building(5);
        case 11:
            return Inventory::createItemIcon(kItemCoins, 0, 0, false);
        case 12:
            return Inventory::createItemIcon(kItemWildBall, 0, 0, false);
        case 13:
            return Inventory::createItemIcon(kItemAddFiveMoves, 0, 0, false);
        case 14:
            return Inventory::createItemIcon(kItemUndo, 0, 0, false);
        default:
            return nullptr;
    }
}

}  // namespace

eng::Node* cardBack() {
    eng::Node* node = eng::Node::create();
    node->addChild(board_art::panel(0x7b2cbf, kCardWidth, kCardHeight));
    // The inner panel leaves a border of 14 on each side: 104 by 144 inside 132 by 172.
    eng::Sprite* inner = board_art::panel(0x9d4edd, kCardWidth - 28, kCardHeight - 28);
    node->addChild(inner);
    // A plain diamond, so that no back looks like a face's picture.
    eng::Sprite* diamond = board_art::panel(0xe0aaff, 44, 44);
    diamond->setRotation(45);
    node->addChild(diamond);
    return node;
}

eng::Node* cardFace(int kind) {
    eng::Node* node = eng::Node::create();
    node->addChild(board_art::panel(0xfff3d6, kCardWidth, kCardHeight));
    if (eng::Node* p = picture(kind)) {
        // Fit the picture inside the card whatever size it was painted at.
        const eng::Size s = p->getContentSize();
        // The longer side decides: 192 is scaled by 0.5 to 96, while 60 would need 1.6 and stops
        // at 1.2, giving 72. A picture without a size keeps its scale, which also avoids dividing
        // by zero.
        const float side = std::max(s.width, s.height);
        if (side > 0) p->setScale(std::min(1.2f, 96.0f / side));
        node->addChild(p);
    }
    return node;
}

eng::Node* ticket(int kind) {
    eng::Node* node = eng::Node::create();
    node->setContentSize(eng::Size(74, 48));
    // Any kind other than 1 gives the pink star ticket.
    const bool cup = kind == 1;
    eng::Sprite* paper = board_art::panel(cup ? 0xffb703 : 0xf72585, 74, 48);
    node->addChild(paper);
    // The notches of a torn-off ticket.
    for (const float x : {-37.0f, 37.0f}) {
        // The notches are painted discs centred on the paper's left and right edges, not holes, so
        // they keep their own colour on any background.
        eng::Sprite* notch = board_art::disc(cup ? 0x7f1d1d : 0x3c096c, 16);
        notch->setPosition(eng::Vec2(x, 0));
        node->addChild(notch);
    }
    if (cup) {
        eng::Sprite* bowl = board_art::disc(0xfff3d6, 26);
        bowl->setPosition(eng::Vec2(0, 5));
        node->addChild(bowl);
        eng::Sprite* foot = board_art::panel(0xfff3d6, 16, 12);
        foot->setPosition(eng::Vec2(0, -12));
        node->addChild(foot);
    } else {
        eng::Sprite* star = board_art::star();
        star->setScale(0.25f);
        node->addChild(star);
    }
    return node;
}

}  // namespace qb::magic_pair_art
