/*
 * Offers the line tool as a priced HUD button and arms it on the board once paid for.
 */
#include "level/item_game_undo.h"

#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "core/sound.h"

namespace qb {

ItemGameUndo::ItemGameUndo() : HudItemButton(kItem, {313, 0, 315, true, kSoundButton}) {}

void ItemGameUndo::use(BubbleBoardLayer& board) { board.armLineTool(); }

ItemGameUndo* ItemGameUndo::create() { return eng::createAndInit<ItemGameUndo>(); }

// The constant 0 keeps the price independent of earlier uses.
int ItemGameUndo::price() const { return LevelConfig::undoCost(0); }

}  // namespace qb
