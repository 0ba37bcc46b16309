// Dice bubbles: the dice skeleton's look for a colour.
#include "board/board_layer_impl.h"
#include "eng/skeleton/skeleton_animation.h"

namespace qb {

namespace {
const char* diceColourName(BubbleType kind) {
    switch (kind) {
        case 2:
            return "red";
        case 3:
            return "yellow";
        case 4:
            return "green";
        case 70:
            return "perpul";
        case 71:
            return "cyan";
        default:
            return "bule";
    }
}
}  // namespace

void BoardLayerImpl::showDiceColourStill(eng::SkeletonAnimation* dice, BubbleType kind) {
    if (!dice) return;
    dice->setToSetupPose();
    dice->setVisible(true);
    dice->setAnimation(0, std::string("static_") + diceColourName(kind), true);
}

}  // namespace qb
