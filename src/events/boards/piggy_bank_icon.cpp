/*
 * Hangs the piggy's icon on a place of the home screen and polls LayerPiggyBank once a second to
 * decide what is visible. The icon is a child of that place, so hiding the place hides the button,
 * tag and countdown together. attachTo must run before refresh, which uses the place and both
 * child nodes without null tests.
 */
#include "events/boards/piggy_bank_icon.h"

#include "core/game_clock.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/button.h"
#include "events/boards/dream_dash_art.h"
#include "events/boards/layer_piggy_bank.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kTextLastDay = 583;
}  // namespace

PiggyBankIcon* PiggyBankIcon::create() { return eng::createAndInit<PiggyBankIcon>(); }

bool PiggyBankIcon::init() { return eng::Node::init(); }

void PiggyBankIcon::attachTo(eng::Node* place, eng::Node* home) {
    place_ = place;
    (void)home;
    setName(kName);
    place->addChild(this);
    // The whole icon is one button, so it presses as one.
    dashStyledFrame("piggy/icon_hit.png", eng::Size(120, 120), "empty");
    // The frame is made under this name just above, so that the button can be created from it.
    auto* button = eng::ui::Button::create("piggy/icon_hit.png");
    addChild(button, 0, "Button_Main");
    addButtonTouchConvention(button, [this](int) {
        // A tap that arrives while the icon is hidden opens nothing.
        if (!place_->isVisible()) return;
        playSoundEffect("yk_cli_equivalent");
        SceneHome::showLayer(kLayerPiggyBank);
    });
    // Centred on the 120 x 120 button and made its child, so it follows the button's press.
    auto* piggy = eng::Sprite::createWithSpriteFrame(piggyFrame(false));
    piggy->setScale(0.46f);
    piggy->setPosition(eng::Vec2(60, 60));
    button->addChild(piggy, 0, "piggy");
    // A full piggy keeps wobbling to be broken.
    if (LayerPiggyBank::count() >= LayerPiggyBank::fullCoinsCount) {
        // One round takes 1.6 s: 0.15 to lean to 8 degrees, 0.3 across to -8, 0.15 back upright
        // and 1.0 at rest. Fullness is tested here, on attaching; refresh does not touch the
        // wobble.
        piggy->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::RotateTo::create(0.15, 8), eng::RotateTo::create(0.3, -8),
                                  eng::RotateTo::create(0.15, 0), eng::DelayTime::create(1.0))));
    }
    lastDay_ = eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("piggy/last_day.png", eng::Size(110, 34), "panel", "#e53935", "#ffffff"));
    lastDay_->setPosition(eng::Vec2(0, 44));
    addChild(lastDay_, 2, "last_day");
    // The tag is 110 x 34: the text keeps a margin inside it.
    fitTextToBox(addDashLabel(lastDay_, getStringById(kTextLastDay), 18, eng::Vec2(55, 17)),
                 eng::Size(100, 28));
    countdown_ = addDashLabel(this, "", 18, eng::Vec2(0, -56));
    refresh();
    // Nothing notifies the icon of a purchase or of the end of the run, so it finds out at the
    // next poll.
    schedule([this](float) { refresh(); }, 1.0f, "refresh");
}

void PiggyBankIcon::refresh() {
    const int left = LayerPiggyBank::getTimeLeft();
    place_->setVisible(left >= 1 && !LayerPiggyBank::isBought());
    // The tag shows from kLastDaySeconds left down to 1 second.
    lastDay_->setVisible(left >= 1 && left <= LayerPiggyBank::kLastDaySeconds);
    // A negative value means there is no time to show; the old text stays, on a place hidden just
    // above.
    if (left >= 0) countdown_->setString(formatDuration(left));
}

}  // namespace qb
