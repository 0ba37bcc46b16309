/*
 * Puts a clock face and a time label on a node the caller supplies, while the timer node itself
 * goes to the owner and draws nothing of its own. The hands turn by their own endless actions and
 * have no link to the time shown.
 */
#include "events/boards/node_event_timer.h"

#include "core/game_clock.h"
#include "core/localisation.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"

namespace qb {

NodeEventTimer* NodeEventTimer::create() { return eng::createAndInit<NodeEventTimer>(); }

void NodeEventTimer::attachTo(eng::Node* place, eng::Node* owner) {
    eng::Sprite* face = board_art::panel(0xfefae0, 44, 44);
    face->setPosition(eng::Vec2(-70, 0));
    place->addChild(face);
    // The long hand turns once every 20 s, the short one twice every 10 s.
    eng::Sprite* hands[2] = {board_art::panel(0x3d405b, 6, 18), board_art::panel(0xe07a5f, 6, 14)};
    const float periods[2] = {20, 10};
    const float turns[2] = {360, 720};
    for (int i = 0; i < 2; ++i) {
        // The pivot sits near the hand's lower end, and (22, 22) is the middle of the 44 x 44
        // face, so the hand sweeps round the centre.
        hands[i]->setAnchorPoint(eng::Vec2(0.5f, 0.1f));
        hands[i]->setPosition(eng::Vec2(22, 22));
        hands[i]->setName(i == 0 ? "HandLong" : "HandShort");
        face->addChild(hands[i]);
        hands[i]->runAction(eng::RepeatForever::create(eng::RotateBy::create(periods[i], turns[i])));
    }
    time_ = board_ui::text("", 28);
    time_->setAnchorPoint(eng::Vec2(0, 0.5f));
    time_->setPosition(eng::Vec2(-40, 0));
    place->addChild(time_);
    if (owner) owner->addChild(this, 0, kName);
}

void NodeEventTimer::showTimeLeft(int seconds) {
    // Before attachTo there is no label, and the call does nothing.
    if (time_) setLocalizedText(time_, formatDuration(seconds));
}

}  // namespace qb
