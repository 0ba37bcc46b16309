#include "home/scene_home.h"

#include <string>

#include "core/current_level.h"
#include "core/layer_lives.h"
#include "core/layer_lives_refill.h"
#include "core/layer_setting.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/ui/button.h"
#include "formats/name_table.h"
#include "home/stand_in_panel.h"
#include "level/layer_guide.h"
#include "level/layer_play_level.h"
#include "level/layer_rate_us.h"

namespace qb {

EnterLevelFromType SceneHome::fromType = kEnterFromLaunch;

namespace {
constexpr int kPopupZOrder = 10;
// The tutorial overlay shows above the popups it points into (the pre-level popup's slots).
constexpr int kGuideZOrder = kPopupZOrder + 1;
}  // namespace

SceneHome* SceneHome::createScene() { return eng::createAndInit<SceneHome>(); }

bool SceneHome::init() {
    if (!SceneBase::init()) return false;
    const eng::Size visible = getContentSize();
    addChild(eng::LayerColor::create(eng::Color4B(86, 160, 211, 255), visible.width, visible.height), -1);

    // The play button shows the current level, as the level map's does.
    eng::ui::Button* play =
        makeLabelButton(std::to_string(currentLevel()), eng::Size(300, 140), [this] { this->play(); });
    play->setName(kPlayButtonName);
    play->setPosition(eng::Vec2(visible.width / 2, visible.height * 0.3f));
    addChild(play, 1);

    // The settings button and the lives icon of the home screen's top bar.
    eng::ui::Button* settings = eng::ui::Button::create("pop_btn_settings.png");
    settings->setName(kSettingsButtonName);
    settings->setPosition(eng::Vec2(visible.width - 80, visible.height - 80));
    addButtonTouchConvention(settings, [this](int) {
        playSoundEffect(kSoundButton);
        openSettings();
    });
    addChild(settings, 1);
    eng::ui::Button* lives = eng::ui::Button::create("pop_btn_lives.png");
    lives->setName(kLivesButtonName);
    lives->setPosition(eng::Vec2(80, visible.height - 80));
    addButtonTouchConvention(lives, [this](int) {
        playSoundEffect(kSoundButton);
        openLives();
    });
    addChild(lives, 1);

    guide_ = LayerGuide::create();
    addChild(guide_, kGuideZOrder);

    playHomeMusic();

    // What the home scene's chain of entry popups will do: rate-us on its levels after a win.
    if (fromType == kEnterFromLevelWon && LayerRateUs::canShow()) {
        addChild(LayerRateUs::create(), kPopupZOrder, LayerRateUs::kName);
    }
    return true;
}

void SceneHome::openSettings() {
    LayerSetting::type = LayerSetting::kTypeHome;
    addChild(LayerSetting::create(), kPopupZOrder, "LayerSetting");
}

void SceneHome::openLives() {
    if (LayerLives::hasUnlimitedLives() || LayerLives::getLives() >= 1) {
        addChild(LayerLives::create(), kPopupZOrder, "LayerLives");
    } else {
        addChild(LayerLivesRefill::create(), kPopupZOrder, "LayerLivesRefill");
    }
}

void SceneHome::play() { showLevelStartPopup(); }

void SceneHome::showLevelStartPopup() {
    const std::string name = getNameTableEntry(LayerPlayLevel::kNameEntry);
    if (getChildByName(name)) return;
    LayerPlayLevel* popup = LayerPlayLevel::create();
    if (!popup) return;
    popup->setOpenedInLevelScene(false);
    if (guide_) {
        popup->setGuide(guide_);
        guide_->setBoosterOwner(popup);
    }
    // Above the stand-in's buttons, which the level map does not have.
    addChild(popup, kPopupZOrder, name);
}

}  // namespace qb
