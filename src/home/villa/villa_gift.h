#pragma once

#include <vector>

namespace eng {
class Node;
}

namespace qb {

// One reward of the room-completion gift.
struct VillaGiftItem {
    int item;
    int amount;
};

// The three rewards of a completed room: coins (item 14) 5000 + 1000 k, k in 0..3; item 0 or 1,
// one or two of it; item 7 + m (m in 0..3), 30 of it.
std::vector<VillaGiftItem> drawVillaGift();
// Writes the rewards to the store.
void creditVillaGift(const std::vector<VillaGiftItem>& items);
// Shows rewards that are already credited, over the home scene; it credits nothing.
void showVillaGift(eng::Node* home, const std::vector<VillaGiftItem>& items);

}  // namespace qb
