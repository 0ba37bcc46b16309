#include "level/layer_game_ui.h"

#include <string>

#include "board/level_config.h"
#include "eng/scene/label.h"

namespace qb {

eng::Vec2 LayerGameUI::bottomBubblePoses[3] = {};

namespace {
// Where the shooter area's three places sit until the HUD's own layout places them.
const eng::Vec2 kShooterPlace(360, 165);
const eng::Vec2 kNextPlace(428, 92);
const eng::Vec2 kThirdPlace(323, 80);
}  // namespace

LayerGameUI* LayerGameUI::create() { return eng::createAndInit<LayerGameUI>(); }

bool LayerGameUI::init() {
    if (!eng::Layer::init()) return false;
    bottomBubblePoses[0] = kShooterPlace;
    bottomBubblePoses[1] = kNextPlace;
    bottomBubblePoses[2] = kThirdPlace;

    movesLabel_ = eng::Label::createWithTTF("", "since/DEFAULTall_west.ttf", 44);
    movesLabel_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    movesLabel_->setPosition(560, 95);
    addChild(movesLabel_);
    // The board starts with "remainCount" + 5 and reports its own count once it runs.
    showMovesLeft(LevelConfig::bottomBubbleCounts + 4);
    return true;
}

void LayerGameUI::showMovesLeft(int moves) { movesLabel_->setString(std::to_string(moves)); }

void LayerGameUI::attachShooterBar(BubbleBoardLayer* board) { board_ = board; }

}  // namespace qb
