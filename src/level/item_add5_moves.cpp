/*
 * Adds five shots to the board and plays the button's disappearing frames after each use.
 */
#include "level/item_add5_moves.h"

#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "core/sound.h"
#include "eng/layout/action_timeline.h"
#include "eng/ui/button.h"

namespace qb {

ItemAdd5Moves::ItemAdd5Moves() : HudItemButton(kItem, {325, 0, 35, false, kSoundButton}) {}

void ItemAdd5Moves::use(BubbleBoardLayer& board) {
    board.addExtraBubbles(kShots);
    hide();
}

ItemAdd5Moves* ItemAdd5Moves::create() { return eng::createAndInit<ItemAdd5Moves>(); }

// Counts coin purchases alone, through onPaid: using an owned item leaves the price as it was, and
// the first purchase is priced with count 0.
int ItemAdd5Moves::price() const { return LevelConfig::extraBubblesCost(purchaseCount_); }

void ItemAdd5Moves::hide() {
    if (button_ && button_->isVisible() && timeline_) timeline_->gotoFrameAndPlay(50, 65, false);
}

}  // namespace qb
