#include "level/layer_game_root.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "core/common_helpers.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/director.h"
#include "eng/scene/sprite.h"
#include "formats/name_table.h"
#include "level/item_star_meter.h"
#include "level/layer_bubble_guide.h"
#include "level/layer_game_ui.h"
#include "level/layer_guide.h"

namespace qb {

namespace {
constexpr float kBackgroundWidth = 768;
constexpr float kBackgroundHeight = 1356;
}  // namespace

LayerGameRoot* LayerGameRoot::create() { return eng::createAndInit<LayerGameRoot>(); }

float LayerGameRoot::backgroundScale(const eng::Size& visible) {
    if (visible.width <= kBackgroundWidth && visible.height <= kBackgroundHeight) return 1.0f;
    return std::max(visible.width / kBackgroundWidth, visible.height / kBackgroundHeight);
}

bool LayerGameRoot::init() {
    if (!eng::Layer::init()) return false;
    level_ = LevelConfig::level();
    LevelConfig::loadLevelSettings(level_);

    const char* file = getNameTableEntry(kLayoutEntry);
    layoutRoot_ = eng::LayoutLoader::createNode(file);
    addChild(layoutRoot_, 0);
    layoutRoot_->setPositionY(isTallScreen() ? kTallLayoutY : 0);
    timeline_ = eng::LayoutLoader::createTimeline(file);
    if (timeline_) {
        layoutRoot_->runAction(timeline_.get());
        timeline_->gotoFrameAndPlay(0, 0, false);
    }

    background_ = eng::Sprite::create("DEFAULT/no" + std::to_string(backgroundIndex(level_)) + ".jpg");
    background_->setPosition(backgroundPosition(isTallScreen()));
    addChild(background_);
    const float scale = backgroundScale(eng::Director::getInstance()->getVisibleSize());
    if (scale != 1.0f) background_->setScale(scale);

    hud_ = LayerGameUI::create();
    addChild(hud_, kHudZ);

    board_ = BubbleBoardLayer::create();
    if (board_) {
        addChild(board_, kBoardZ);
        board_->setHudListener(this);
        board_->setHud(hud_);
    } else {
        std::fprintf(stderr, "quimbo: the board of level %d could not be built\n", level_);
    }

    addChild(LayerGuide::create(), kGuideZ);

    if (LayerBubbleGuide::getHintIndex() >= 0) {
        runAction(eng::Sequence::create(eng::DelayTime::create(kHintDelay), eng::CallFunc::create([this] {
                                            addChild(LayerBubbleGuide::create(), kGuideZ, kHintName);
                                        })));
    }
    return true;
}

void LayerGameRoot::bubbleLayerNotifyUpdateRemainingBubble(int shots, bool) {
    if (hud_) hud_->showMovesLeft(shots);
}

void LayerGameRoot::bubbleLayerNotifyUpdateScore(int points, bool) { ItemStarMeter::addScore(points); }

}  // namespace qb
