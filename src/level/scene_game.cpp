#include "level/scene_game.h"

#include <string>

#include "core/node_rewarded_video.h"
#include "core/sound.h"
#include "eng/runtime/director.h"
#include "eng/ui/button.h"
#include "home/scene_home.h"
#include "home/stand_in_panel.h"
#include "level/layer_game_root.h"

namespace qb {

SceneGame* SceneGame::createScene() { return eng::createAndInit<SceneGame>(); }

bool SceneGame::init() {
    if (!eng::Scene::init()) return false;
    playHomeMusic();
    root_ = LayerGameRoot::create();
    if (!root_) return false;
    addChild(root_, 0, kRootLayerName);
    addChild(NodeRewardedVideo::create());

    eng::ui::Button* back = makeLabelButton("<", eng::Size(100, 100), [this] { backToHome(); });
    back->setName(kBackButtonName);
    back->setPosition(eng::Vec2(70, 70));
    addChild(back, 10);
    return true;
}

void SceneGame::backToHome() {
    SceneHome::fromType = kEnterFromLevelLeft;
    eng::Director::getInstance()->replaceScene(SceneHome::createScene());
}

}  // namespace qb
