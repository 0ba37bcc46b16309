#include "home/scene_home.h"

#include <string>

#include "board/level_config.h"
#include "core/sound.h"
#include "eng/runtime/director.h"
#include "eng/ui/button.h"
#include "home/stand_in_panel.h"
#include "level/scene_game.h"

namespace qb {

EnterLevelFromType SceneHome::fromType = kEnterFromLaunch;

SceneHome* SceneHome::createScene() { return eng::createAndInit<SceneHome>(); }

bool SceneHome::init() {
    if (!SceneBase::init()) return false;
    const eng::Size visible = getContentSize();
    addChild(eng::LayerColor::create(eng::Color4B(86, 160, 211, 255), visible.width, visible.height), -1);

    // The play button shows the current level, as the level map's does.
    eng::ui::Button* play =
        makeLabelButton(std::to_string(LevelConfig::level()), eng::Size(300, 140), [this] { this->play(); });
    play->setName(kPlayButtonName);
    play->setPosition(eng::Vec2(visible.width / 2, visible.height * 0.3f));
    addChild(play, 1);

    playHomeMusic();
    return true;
}

void SceneHome::play() { eng::Director::getInstance()->replaceScene(SceneGame::createScene()); }

}  // namespace qb
