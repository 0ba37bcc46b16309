/*
 * Binds one inventory item to a HUD button: using it arms every booster on the board, and its
 * price is looked up in the inventory on each request.
 */
#include "level/node_booster_button.h"

#include "board/bubble_board_layer.h"
#include "core/inventory.h"

namespace qb {

NodeBoosterButton::NodeBoosterButton() : HudItemButton(kItem, {488, 0, 35, false, nullptr}) {}

void NodeBoosterButton::use(BubbleBoardLayer& board) { board.armAllBoosters(); }

NodeBoosterButton* NodeBoosterButton::create() { return eng::createAndInit<NodeBoosterButton>(); }

int NodeBoosterButton::price() const { return Inventory::getPrice(kItem); }

}  // namespace qb
