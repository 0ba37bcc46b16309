#include "level/node_booster_button.h"

#include "core/inventory.h"

namespace qb {

NodeBoosterButton::NodeBoosterButton()
    : HudItemButton(kItem, {488, 0, 35, false, nullptr, "The all-boosters button"}) {}

NodeBoosterButton* NodeBoosterButton::create() { return eng::createAndInit<NodeBoosterButton>(); }

int NodeBoosterButton::price() const { return Inventory::getPrice(kItem); }

}  // namespace qb
