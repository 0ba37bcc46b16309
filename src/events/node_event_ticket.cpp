/*
 * Keeps a ticket count and its HUD label in step, either at once or after a flight animation. The
 * count lives outside the node, behind a reference, so bind sets it to zero to start a level
 * afresh. In a flight the count changes first and the label follows, so other code can already
 * read the new total.
 */
#include "events/node_event_ticket.h"

#include "core/inventory.h"
#include "eng/action/actions.h"
#include "eng/scene/particle_system.h"
#include "eng/ui/text.h"
#include "formats/name_table.h"

namespace qb {

void NodeEventTicket::bind(eng::Node* hudNode, eng::Node* hud, int labelEntry) {
    hudNode_ = hudNode;
    if (hudNode_) {
        // Decided at binding; nothing later in this class changes it.
        hudNode_->setVisible(timeLeft_() >= 1);
        if (eng::Node* holder = hudNode_->getChildByName(getNameTableEntry(labelEntry))) {
            label_ = holder->getChildByName("Text");
        }
    }
    // Binding again does not add the counter a second time.
    if (hud && !getParent()) hud->addChild(this);
    count_ = 0;
    refresh();
}

void NodeEventTicket::refresh() {
    // A missing label, or one of another class, is skipped, and the count still holds.
    if (auto* text = dynamic_cast<eng::ui::Text*>(label_)) text->setString("x" + std::to_string(count_));
}

void NodeEventTicket::addFlownTickets(eng::Vec2 worldPoint, int n) {
    (void)worldPoint;
    count_ += n;
    refresh();
}

void NodeEventTicket::flyPicture(eng::Vec2 worldPoint, int n, eng::Node* picture) {
    count_ += n;
    eng::Node* counter = hudNode_;
    eng::Node* parent = getParent();
    // Without a HUD node or a parent there is no space to fly in, so the label is updated at once
    // and the picture is not used.
    if (!counter || !parent) {
        refresh();
        return;
    }
    // Both fly in the HUD's space to the counter's middle, wherever the HUD placed it.
    const eng::Size size = counter->getContentSize();
    const eng::Vec2 to =
        parent->convertToNodeSpace(counter->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
    const eng::Vec2 from = parent->convertToNodeSpace(worldPoint);
    // Makes a new action per call, because trail and picture each need their own.
    auto path = [from, to] {
        eng::BezierConfig bezier;
        bezier.controlPoint_1 = Inventory::getFlyControlPoint(from, to);
        bezier.controlPoint_2 = Inventory::getFlyControlPoint(from, to);
        bezier.endPosition = to;
        return eng::BezierTo::create(kFlySeconds, bezier);
    };
    if (eng::ParticleSystem* trail = eng::ParticleSystem::create(kTrailFile)) {
        trail->setPosition(from);
        parent->addChild(trail, 19);
        trail->runAction(eng::Sequence::create(path(), eng::RemoveSelf::create()));
    }
    if (picture) {
        picture->setPosition(from);
        parent->addChild(picture, 20);
        picture->runAction(eng::Sequence::create(
            path(), eng::Hide::create(), eng::DelayTime::create(kRefreshAfter), eng::RemoveSelf::create()));
    }
    // On the counter, so that a counter gone with its level runs nothing.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(kFlySeconds), eng::CallFunc::create([counter, base = counter->getScale()] {
            // The pop starts on landing at 0.5 s and ends at 0.8 s. The outer sequence does not
            // wait for it, and the label changes at about 0.83 s, just after.
            counter->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, base * 1.2f),
                                                     eng::ScaleTo::create(0.15f, base)));
        }),
        eng::DelayTime::create(kRefreshAfter), eng::CallFunc::create([this] { refresh(); })));
}

}  // namespace qb
