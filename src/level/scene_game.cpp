#include "level/scene_game.h"

#include <string>

#include "board/level_config.h"
#include "core/node_rewarded_video.h"
#include "core/sound.h"
#include "eng/runtime/director.h"
#include "eng/ui/button.h"
#include "home/scene_home.h"
#include "home/stand_in_panel.h"

namespace qb {

SceneGame* SceneGame::createScene() { return eng::createAndInit<SceneGame>(); }

bool SceneGame::init() {
    if (!eng::Scene::init()) return false;
    const eng::Size visible = getContentSize();
    addChild(eng::LayerColor::create(eng::Color4B(40, 52, 92, 255), visible.width, visible.height), -1);
    addChild(NodeRewardedVideo::create());

    eng::ui::Button* back = makeLabelButton("<", eng::Size(120, 120), [this] { backToHome(); });
    back->setName(kBackButtonName);
    back->setPosition(eng::Vec2(90, visible.height - 90));
    addChild(back, 1);

    playHomeMusic();
    return true;
}

void SceneGame::backToHome() {
    SceneHome::fromType = kEnterFromLevelLeft;
    eng::Director::getInstance()->replaceScene(SceneHome::createScene());
}

}  // namespace qb
