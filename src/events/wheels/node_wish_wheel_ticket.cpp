/*
 * Adds the tickets to the count first, then sends a star along a curve from the bubble to the
 * counter, pops the counter and refreshes its label. The show is only decoration: without a parent
 * or HUD node the label is refreshed at once.
 */
#include "events/wheels/node_wish_wheel_ticket.h"

#include "core/inventory.h"
#include "eng/action/actions.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"

namespace qb {

void NodeWishWheelTicket::flyTickets(eng::Vec2 worldPoint, int n) {
    count += n;
    eng::Node* hud = getParent();
    eng::Node* counter = hudNode();
    if (!hud || !counter) {
        refresh();
        return;
    }
    const eng::Size box = counter->getContentSize();
    const eng::Vec2 start = hud->convertToNodeSpace(worldPoint);
    // The star is a child of the HUD parent, so the middle of the counter goes through world space
    // into the parent's space.
    const eng::Vec2 end =
        hud->convertToNodeSpace(counter->convertToWorldSpace(eng::Vec2(box.width, box.height) / 2));
    eng::Sprite* star = board_art::star();
    star->setScale(0.45f);
    star->setPosition(start);
    hud->addChild(star, 20);
    eng::BezierConfig curve;
    curve.controlPoint_1 = Inventory::getFlyControlPoint(start, end);
    curve.controlPoint_2 = Inventory::getFlyControlPoint(start, end);
    curve.endPosition = end;
    star->runAction(eng::Sequence::create(eng::Spawn::create(eng::BezierTo::create(kFlySeconds, curve),
                                                             eng::RotateBy::create(kFlySeconds, 360)),
                                          eng::RemoveSelf::create()));
    // Run by the counter, which leaves with its level and takes the rest with it.
    const float scale = counter->getScale();
    // This waits as long as the star flies, so the pop (0.12 s up, 0.2 s back) begins as the star
    // lands.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(kFlySeconds), eng::CallFunc::create([counter, scale] {
            counter->runAction(eng::Sequence::create(eng::ScaleTo::create(0.12f, scale * 1.25f),
                                                     eng::ScaleTo::create(0.2f, scale)));
        }),
        eng::DelayTime::create(kRefreshAfter), eng::CallFunc::create([this] { refresh(); })));
}

}  // namespace qb
