/*
 * Puts a tappable event icon on the home layout and keeps it current. attachTo() does the real
 * set-up: it builds the children under the given place, then schedules a refresh every second that
 * rereads the dice and the time from LayerDreamDash. When the time runs out the place itself is
 * hidden, and the icon with it.
 */
#include "events/boards/layer_dream_icon.h"

#include <algorithm>
#include <string>

#include "core/game_clock.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/button.h"
#include "events/boards/dream_dash_art.h"
#include "events/boards/layer_dream_dash.h"

namespace qb {

LayerDreamIcon* LayerDreamIcon::create() { return eng::createAndInit<LayerDreamIcon>(); }

// Creates no children. refresh() and keepOnScreen() use the badge and the labels unchecked, so
// attachTo() has to run before either.
bool LayerDreamIcon::init() { return eng::Node::init(); }

void LayerDreamIcon::attachTo(eng::Node* place, eng::Node* home) {
    place_ = place;
    (void)home;
    setName(kName);
    place->addChild(this);
    // The whole icon is one button, so it presses as one.
    dashStyledFrame("dream_dash/icon_hit.png", eng::Size(120, 120), "empty");
    // The button takes its frame by name, so the call above has to come first although its result
    // is not kept.
    auto* button = eng::ui::Button::create("dream_dash/icon_hit.png");
    addChild(button, 0, "Button_Main");
    addButtonTouchConvention(button, [this](int) {
        if (!place_->isVisible()) return;
        playSoundEffect("yk_cli_equivalent");
        LayerDreamDash::openEvent();
    });
    const eng::Vec2 centre(60, 60);
    auto* back = eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("dream_dash/icon_back.png", eng::Size(104, 104), "bubble", "#7e57c2"));
    back->setPosition(centre);
    button->addChild(back);
    if (auto* die =
            eng::SkeletonAnimation::createWithFile("hon_beautiful/hon_schoolboy/dice_white.skel",
                                                   "hon_beautiful/hon_schoolboy/dice_white.atlas", 1.0f)) {
        die->setAnimation(0, "dice_throw5", false);
        die->setPosition(centre + eng::Vec2(0, 4));
        button->addChild(die, 1, "dice");
        // One wobble every 2.9 s: 2.5 s of rest, then 0.4 s of turning to 12, to -12 and back.
        die->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::DelayTime::create(2.5), eng::RotateTo::create(0.1, 12),
                                  eng::RotateTo::create(0.2, -12), eng::RotateTo::create(0.1, 0))));
    }
    badge_ = eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("dream_dash/dice_badge.png", eng::Size(64, 64), "token", "#d32f2f"));
    badge_->setScale(0.7f);
    badge_->setPosition(eng::Vec2(40, 40));
    addChild(badge_, 2, "badge");
    badgeText_ = addDashLabel(badge_, "", 30, eng::Vec2(32, 32));
    countdown_ = addDashLabel(this, "", 18, eng::Vec2(0, -56));
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, "refresh");
}

void LayerDreamIcon::refresh() {
    const int left = LayerDreamDash::getTimeLeft();
    if (place_) place_->setVisible(left >= 1);
    const int dice = LayerDreamDash::dicePromised();
    badge_->setVisible(dice > 0);
    badgeText_->setString(std::to_string(dice));
    countdown_->setString(formatDuration(std::max(0, left)));
    // Comes after the new text, whose width decides the shift.
    keepOnScreen();
}

void LayerDreamIcon::keepOnScreen() {
    // The icon stands in the left column: a long countdown is moved in from the screen's edge.
    constexpr float kEdge = 8;
    // Back to the middle first, so that the shift is worked out afresh and does not add up over
    // refreshes. A left edge at -12 is moved by 20, to 8.
    countdown_->setPositionX(0);
    const float half = countdown_->getContentSize().width * countdown_->getScaleX() / 2;
    const float left = convertToWorldSpace(countdown_->getPosition()).x - half;
    if (left < kEdge) countdown_->setPositionX(kEdge - left);
}

}  // namespace qb
