/*
 * Composes the treasure express's pictures, mostly from coloured panels and discs laid out around
 * a node's origin, with z orders deciding which part covers which. The picture functions return a
 * new node without a parent, which the caller places. Wheels are named children, so they can be
 * found and turned apart from the body. prizeIcon starts from an inventory icon and takes its item
 * and amount from the express rules.
 */
#include "events/wheels/treasure_express_art.h"

#include <string>

#include "core/inventory.h"
#include "core/ui_conventions.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/wheels/treasure_express_rules.h"

namespace qb::treasure_express_art {

namespace {

eng::Sprite* placed(eng::Node* parent, eng::Sprite* s, float x, float y, int z = 0) {
    s->setPosition(eng::Vec2(x, y));
    parent->addChild(s, z);
    return s;
}

// A dark wheel with a light spoke, so that its turning shows.
void wheel(eng::Node* parent, int i, float x, float y, int diameter) {
    eng::Sprite* w = placed(parent, board_art::disc(0x343a40, diameter), x, y, 2);
    w->setName("Wheel" + std::to_string(i));
    // The spoke is a child of the wheel, so it turns with it. Its position counts from the wheel's
    // corner, which makes half the diameter the centre.
    eng::Sprite* spoke = board_art::panel(0xadb5bd, diameter - 10, 6);
    spoke->setPosition(eng::Vec2(diameter / 2.0f, diameter / 2.0f));
    w->addChild(spoke);
}

const unsigned kWagonColours[] = {0x2a9d8f, 0xf4a261, 0x457b9d, 0x8338ec};

}  // namespace

eng::Node* ticket() {
    eng::Node* node = eng::Node::create();
    eng::Sprite* picture = placed(node, eng::Sprite::createWithSpriteFrameName(kTicketFrame), 0, 0);
    picture->setName(kTicketName);
    // Scales the child and leaves the node's own scale to the caller. A picture 124 wide gets 0.5;
    // one without a width is left unscaled.
    if (const float w = picture->getContentSize().width; w > 0) picture->setScale(kTicketWidth / w);
    return node;
}

eng::Node* locomotive() {
    eng::Node* node = eng::Node::create();
    placed(node, board_art::panel(0x9d0208, 136, 22), 4, -20);      // the frame
    placed(node, board_art::panel(0xd62828, 92, 54), -18, 12, 1);   // the boiler
    placed(node, board_art::panel(0x9d0208, 52, 84), 40, 26, 1);    // the cab
    placed(node, board_art::panel(0x8ecae6, 30, 26), 40, 40, 2);    // its window
    placed(node, board_art::panel(0x7a0109, 64, 12), 40, 72, 2);    // its roof
    // At z 0 the chimney's foot, from y 34 to 39, is hidden behind the boiler at z 1.
    placed(node, board_art::panel(0x343a40, 22, 36), -48, 52, 0);   // the chimney
    placed(node, board_art::panel(0xffd60a, 16, 16), -64, 12, 2);   // the lamp
    placed(node, board_art::panel(0x6c757d, 20, 30), -76, -20, 2);  // the buffer
    for (int i = 0; i < 3; ++i) wheel(node, i, -44.0f + 40.0f * i, -36, 34);
    return node;
}

eng::Node* wagon(int index) {
    eng::Node* node = eng::Node::create();
    // Wraps negative indexes too: 5 gives 1 and -1 gives 3, where a single % would give -1. The 4
    // has to match the length of kWagonColours.
    const unsigned colour = kWagonColours[((index % 4) + 4) % 4];
    placed(node, board_art::panel(colour, static_cast<int>(kBoxWidth), 62), 0, 0);
    placed(node, board_art::panel(0x3d2c22, 112, 12), 0, 32, 1);   // the open rim
    placed(node, board_art::panel(0x6c757d, 120, 10), 0, -30, 1);  // the chassis
    wheel(node, 0, -30, -40, 28);
    wheel(node, 1, 30, -40, 28);
    return node;
}

eng::Node* rails(float width) {
    eng::Node* node = eng::Node::create();
    // A width of 200 puts the cross pieces at x -80, -36, 8, 52 and 96. The two rails lie over
    // them at z 1.
    for (float x = -width / 2 + 20; x < width / 2; x += 44)
        placed(node, board_art::panel(0x8d6e63, 14, 26), x, 0);
    placed(node, board_art::panel(0x6c757d, static_cast<int>(width), 8), 0, 6, 1);
    placed(node, board_art::panel(0x6c757d, static_cast<int>(width), 8), 0, -6, 1);
    return node;
}

eng::Node* slot() {
    eng::Node* node = eng::Node::create();
    placed(node, board_art::panel(0x6d4c41, static_cast<int>(kSlotSide), static_cast<int>(kSlotSide)), 0, 0);
    placed(node,
           board_art::panel(0xfff3d6, static_cast<int>(kSlotSide) - 12, static_cast<int>(kSlotSide) - 12), 0,
           0, 1);
    return node;
}

eng::Node* highlight() {
    eng::Node* node = eng::Node::create();
    // The squares are 134 and 120 wide against the slot's 112. With the tile drawn on top, 7 of
    // the outer colour and 4 of the paler one show on each side.
    placed(node,
           board_art::panel(0xffd60a, static_cast<int>(kSlotSide) + 22, static_cast<int>(kSlotSide) + 22), 0,
           0);
    placed(node, board_art::panel(0xfff3b0, static_cast<int>(kSlotSide) + 8, static_cast<int>(kSlotSide) + 8),
           0, 0, 1);
    return node;
}

eng::Node* prizeIcon(int slot, int tier) {
    // Clamping first keeps the table index valid: -1 reads slot 0 and 12 reads slot 11.
    const int s = treasure_express::clampSlot(slot);
    eng::Node* icon = Inventory::createItemIcon(treasure_express::kRewardItems[static_cast<size_t>(s)],
                                                treasure_express::rewardCount(tier, s), 0, false);
    // An empty node takes the place of a missing icon, so the scaling below and the caller have a
    // node to work on.
    if (!icon) icon = eng::Node::create();
    showNode(textChild(icon), false);
    icon->setScale(0.6f);
    return icon;
}

eng::Node* puff() {
    eng::Node* node = eng::Node::create();
    placed(node, board_art::disc(0xe9ecef, 26), 0, 0);
    placed(node, board_art::disc(0xdee2e6, 20), 12, 6);
    return node;
}

}  // namespace qb::treasure_express_art
