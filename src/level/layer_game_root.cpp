#include "level/layer_game_root.h"

#include <algorithm>
#include <string>

#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "core/common_helpers.h"
#include "eng/runtime/director.h"
#include "eng/scene/sprite.h"
#include "level/layer_game_ui.h"

namespace qb {

LayerGameRoot* LayerGameRoot::create() { return eng::createAndInit<LayerGameRoot>(); }

bool LayerGameRoot::init() {
    if (!eng::Layer::init()) return false;
    level_ = LevelConfig::level();
    LevelConfig::loadLevelSettings(level_);

    // Seven levels in a row share one of the 17 backgrounds.
    const int picture = (level_ / 7) % 17 + 1;
    eng::Sprite* background = eng::Sprite::create("DEFAULT/no" + std::to_string(picture) + ".jpg");
    background->setPosition(360, isTallScreen() ? 720 : 640);
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    if (visible.width > 768 || visible.height > 1356) {
        background->setScale(std::max(visible.width / 768, visible.height / 1356));
    }
    addChild(background);

    hud_ = LayerGameUI::create();
    addChild(hud_, 2);
    board_ = BubbleBoardLayer::create();
    addChild(board_, 1);
    board_->setHudListener(this);
    board_->setHud(hud_);
    return true;
}

void LayerGameRoot::bubbleLayerNotifyUpdateRemainingBubble(int shots, bool /*levelWon*/) {
    hud_->showMovesLeft(shots);
}

void LayerGameRoot::bubbleLayerNotifyUpdateScore(int points, bool /*levelWon*/) { score_ += points; }

}  // namespace qb
