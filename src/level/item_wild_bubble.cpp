/*
 * Using the button's item replays its appearing frames and arms the board's wild ball; the level
 * configuration supplies the price and decides whether an owned ball is taken.
 */
#include "level/item_wild_bubble.h"

#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "eng/layout/action_timeline.h"

namespace qb {

ItemWildBubble::ItemWildBubble() : HudItemButton(kItem, {319, 25, 35, true, nullptr}) {}

bool ItemWildBubble::takesOwnedItem() const { return LevelConfig::level() != kPersistentLevel; }

void ItemWildBubble::use(BubbleBoardLayer& board) {
    show();
    board.armWildBall();
}

ItemWildBubble* ItemWildBubble::create() { return eng::createAndInit<ItemWildBubble>(); }

int ItemWildBubble::price() const { return LevelConfig::wildCost; }

void ItemWildBubble::show() {
    refresh();
    // Restarts from frame 0 on each call.
    if (timeline_) timeline_->gotoFrameAndPlay(0, 25, false);
}

}  // namespace qb
