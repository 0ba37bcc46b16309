#include "events/wheels/node_magic_pair_ticket.h"

#include "core/inventory.h"
#include "eng/action/actions.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"

namespace qb {

void NodeMagicPairTicket::flyTickets(eng::Vec2 worldPoint, int n) {
    count += n;
    eng::Node* parent = getParent();
    eng::Node* target = hudNode();
    if (!parent || !target) {
        refresh();
        return;
    }
    const eng::Vec2 from = parent->convertToNodeSpace(worldPoint);
    // The counter node itself, wherever the HUD placed it.
    const eng::Vec2 to = parent->convertToNodeSpace(target->convertToWorldSpace(
        eng::Vec2(target->getContentSize().width / 2, target->getContentSize().height / 2)));
    eng::Sprite* ticket = board_art::panel(0xf72585, 44, 28);
    ticket->setPosition(from);
    parent->addChild(ticket, 20);
    eng::BezierConfig path;
    path.controlPoint_1 = Inventory::getFlyControlPoint(from, to);
    path.controlPoint_2 = Inventory::getFlyControlPoint(from, to);
    path.endPosition = to;
    ticket->runAction(
        eng::Sequence::create(eng::BezierTo::create(kFlySeconds, path), eng::RemoveSelf::create()));
    // On the counter, so that a counter gone with its level runs nothing.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(kFlySeconds), eng::CallFunc::create([target, base = target->getScale()] {
            target->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, base * 1.2f),
                                                    eng::ScaleTo::create(0.15f, base)));
        }),
        eng::DelayTime::create(kRefreshAfter), eng::CallFunc::create([this] { refresh(); })));
}

}  // namespace qb
