#include "merge/item_button_storage.h"

namespace qb {

ItemButtonStorage* ItemButtonStorage::create() { return eng::createAndInit<ItemButtonStorage>(); }

void ItemButtonStorage::onItemMoved(eng::Vec2) {}

bool ItemButtonStorage::onItemDropped(eng::Vec2, int, int) { return false; }

}  // namespace qb
