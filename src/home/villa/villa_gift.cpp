#include "home/villa/villa_gift.h"

#include <cstdlib>

#include "core/inventory.h"

namespace qb {

std::vector<VillaGiftItem> drawVillaGift() {
    std::vector<VillaGiftItem> items;
    items.push_back({14, 5000 + 1000 * static_cast<int>(lrand48() % 4)});
    const int j = static_cast<int>(lrand48() % 2);
    items.push_back({j, 1 + static_cast<int>(lrand48() % 2)});
    items.push_back({7 + static_cast<int>(lrand48() % 4), 30});
    return items;
}

void creditVillaGift(const std::vector<VillaGiftItem>& items) {
    for (const VillaGiftItem& it : items) Inventory::grantReward(it.item, it.amount);
}

void showVillaGift(eng::Node* /*home*/, const std::vector<VillaGiftItem>& /*items*/) {
    // The reward popup shows the gift here once it exists; the rewards are in the store already.
}

}  // namespace qb
