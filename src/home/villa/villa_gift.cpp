/*
 * Draws, credits and shows the completion gift as three separate steps that pass one list along.
 * The draw is random, so the list that was credited has to be the one shown; a second draw could
 * differ.
 */
#include "home/villa/villa_gift.h"

#include <cstdlib>

#include "core/inventory.h"
#include "home/layer_chest_reward_3.h"
#include "home/scene_home.h"

namespace qb {

// Remainders 3, 1, 0 and 2, in call order, give 8000 of item 14, 1 of item 1 and 30 of item 9.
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

void showVillaGift(eng::Node* home, const std::vector<VillaGiftItem>& items) {
    if (!home) return;
    LayerChestReward3* popup = LayerChestReward3::create();
    if (!popup) return;
    if (auto* scene = dynamic_cast<SceneHome*>(home)) {
        scene->addPopup(popup, "VillaGift");
    } else {
        home->addChild(popup);
    }
    for (const VillaGiftItem& it : items) popup->addStoredRewardItem(it.item, it.amount);
}

}  // namespace qb
