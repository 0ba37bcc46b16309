// Board effects that the level start uses: the colour lanterns' lights.
#include "board/bubble.h"
#include "board/bubble_board_layer.h"

namespace qb {

namespace {
constexpr int kLanternLightTag = 919;
}  // namespace

void BubbleBoardLayer::showBalloonStrings() {
    if (balloonStringsShown_) return;
    balloonStringsShown_ = true;
    for (auto& row : grid_) {
        for (Bubble* bubble : row) {
            if (!bubble || bubble->getOverlayType() != kOverlayLantern) continue;
            bubble->setLocalZOrder(1);
            if (eng::Node* light = bubble->getChildByTag(kLanternLightTag)) light->setVisible(true);
        }
    }
}

// The colours' pop definitions come with the pop effects; until then a lantern's lights are empty
// particle systems.
eng::ValueMap BubbleBoardLayer::getColourPopPlist(BubbleType /*kind*/) { return {}; }

}  // namespace qb
