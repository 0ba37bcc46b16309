/*
 * Builds the popup in one go in init, then keeps its countdown current through a one-second tick
 * that passes the race's remaining time to the NodeEventTimer. Both buttons lead to onTouch with
 * their own tag, so closing and going to the ranking share one path: shrink, wait, then act. The
 * closing_ flag is set by the first touch and not reset, which makes that path run once.
 */
#include "events/boards/layer_tournament_start.h"

#include <algorithm>

#include "core/sound.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/boards/layer_tournament.h"
#include "events/boards/node_event_timer.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kTextTitle = 529, kTextGo = 532, kTextFirst = 533;
// Passed to SceneHome::showLayer; tournament_icon.cpp keeps its own copy of this number, so change
// both together.
constexpr int kLayerTournament = 4;
}  // namespace

LayerTournamentStart* LayerTournamentStart::create() { return eng::createAndInit<LayerTournamentStart>(); }

bool LayerTournamentStart::init() {
    if (!eng::Layer::init()) return false;
    // Written as the popup is built, not as it closes, so it counts as shown whichever button ends
    // it.
    setStoredInt("tournament_showed", 1);
    playSoundEffect("yk_wor_must");
    board_ui::dim(this, 150);
    eng::Sprite* back = board_art::panel(0x3c096c, 620, 720);
    back->setPosition(eng::Vec2(360, 660));
    addChild(back);
    eng::Sprite* banner = board_art::panel(0xffb703, 500, 96);
    banner->setPosition(eng::Vec2(360, 1000));
    addChild(banner);
    eng::Label* title = board_ui::text(kTextTitle, 46, eng::Size(420, 70));
    title->setPosition(eng::Vec2(360, 1000));
    addChild(title);
    // The race's trophy: a gold cup of stars.
    eng::Sprite* star = board_art::star();
    star->setScale(1.6f);
    star->setPosition(eng::Vec2(360, 860));
    addChild(star);
    // Three lines of text, entries 533, 534 and 535, at heights 740, 660 and 580.
    for (int i = 0; i < 3; ++i) {
        eng::Label* t = board_ui::text(kTextFirst + i, 26, eng::Size(540, 70), eng::Color3B(255, 235, 210));
        t->setPosition(eng::Vec2(360, 740 - 80 * i));
        addChild(t);
    }
    eng::Node* timerPlace = eng::Node::create();
    timerPlace->setPosition(eng::Vec2(380, 470));
    addChild(timerPlace);
    timer_ = NodeEventTimer::create();
    // The clock goes on timerPlace, but the timer node itself becomes a child of this layer. The
    // label is made here, so a tick before this call would write nothing.
    timer_->attachTo(timerPlace, this);
    eng::ui::Button* close = board_ui::button("X", eng::Size(84, 84), [this] { onTouch(kTagClose); });
    close->setPosition(eng::Vec2(630, 990));
    addChild(close);
    eng::ui::Button* go = board_ui::button(kTextGo, eng::Size(280, 100), [this] { onTouch(kTagGo); });
    go->setPosition(eng::Vec2(360, 370));
    addChild(go);
    // Fills the label at once instead of leaving it empty until the schedule first fires.
    tick(0);
    schedule([this](float dt) { tick(dt); }, 1.0f, "tournament_start_tick");
    return true;
}

// The time left can be negative when no race runs; it is shown as 0.
void LayerTournamentStart::tick(float) { timer_->showTimeLeft(std::max(LayerTournament::getTimeLeft(), 0)); }

void LayerTournamentStart::onTouch(int tag) {
    // The buttons stay touchable during the 0.33 s of closing; without this test a second touch
    // would post the notice twice.
    if (closing_) return;
    closing_ = true;
    playSoundEffect("yk_for_short");
    runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.2f, 0.5f), eng::DelayTime::create(0.13f), eng::CallFunc::create([this, tag] {
            // The ranking is asked for before the notice goes out, so the entry chain runs after
            // that request.
            if (tag == kTagGo) SceneHome::showLayer(kLayerTournament);
            // The entry chain goes on with the popup's closing.
            eng::NotificationCenter::getInstance()->postNotification(SceneHome::kCheckShowLayer);
            // Last, because removal may free this layer.
            removeFromParent();
        })));
}

}  // namespace qb
