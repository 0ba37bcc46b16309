#include "events/wheels/node_treasure_express_ticket.h"

#include "core/inventory.h"
#include "eng/action/actions.h"
#include "eng/scene/particle_system.h"
#include "events/wheels/treasure_express_art.h"

namespace qb {

namespace {
constexpr const char* kTrail = "motorbike/Trav_shepherd.plist";
}

void NodeTreasureExpressTicket::flyTickets(eng::Vec2 worldPoint, int n) {
    count += n;
    eng::Node* counter = hudNode();
    eng::Node* parent = getParent();
    if (!counter || !parent) {
        refresh();
        return;
    }
    // Both fly in the HUD's space to the counter's middle.
    const eng::Size size = counter->getContentSize();
    const eng::Vec2 to =
        parent->convertToNodeSpace(counter->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
    const eng::Vec2 from = parent->convertToNodeSpace(worldPoint);
    auto path = [from, to] {
        eng::BezierConfig bezier;
        bezier.controlPoint_1 = Inventory::getFlyControlPoint(from, to);
        bezier.controlPoint_2 = Inventory::getFlyControlPoint(from, to);
        bezier.endPosition = to;
        return eng::BezierTo::create(kFlySeconds, bezier);
    };
    if (eng::ParticleSystem* trail = eng::ParticleSystem::create(kTrail)) {
        trail->setPosition(from);
        parent->addChild(trail, 19);
        trail->runAction(eng::Sequence::create(path(), eng::RemoveSelf::create()));
    }
    eng::Node* ticket = treasure_express_art::ticket();
    ticket->setPosition(from);
    parent->addChild(ticket, 20);
    ticket->runAction(eng::Sequence::create(
        path(), eng::Hide::create(), eng::DelayTime::create(kRefreshAfter), eng::RemoveSelf::create()));
    // On the counter, so that a counter gone with its level runs nothing.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(kFlySeconds), eng::CallFunc::create([counter, base = counter->getScale()] {
            counter->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, base * 1.2f),
                                                     eng::ScaleTo::create(0.15f, base)));
        }),
        eng::DelayTime::create(kRefreshAfter), eng::CallFunc::create([this] { refresh(); })));
}

}  // namespace qb
