/*
 * Keeps the wish wheel's rules and stored state apart from its screen: which segments may come up,
 * what a spin costs and what the pack is worth. A spin is decided and stored in one go, and its
 * result is handed to the screen to play. Crediting the pack pays at the best percentage and then
 * starts the run over.
 */
#include "events/wheels/layer_wish_wheel.h"

#include <algorithm>

#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "events/wheels/wheel_spin.h"

namespace qb {

int LayerWishWheel::getMaxPercent() { return std::max(kMinPercent, getStoredInt(kPercentKey, kMinPercent)); }

void LayerWishWheel::setMaxPercent(int percent) { setStoredInt(kPercentKey, percent); }

int LayerWishWheel::getMaxPercentAngle() {
    const int best = getMaxPercent();
    for (size_t i = 0; i < wheelPercent.size(); ++i) {
        // The percentages are not in rising order: 200 sits at index 2 and gives 90 degrees, 30 at
        // index 3 gives 135.
        if (wheelPercent[i] == best) return 45 * static_cast<int>(i);
    }
    return 0;
}

int LayerWishWheel::getSpinTimes() { return std::max(0, getStoredInt(kSpinsKey, 0)); }

void LayerWishWheel::reset() {
    setStoredInt(kSpinsKey, 0);
    setStoredInt(kPercentKey, kMinPercent);
    // The balance is replaced, not added to, and 10 tickets pay for exactly one spin. The end time
    // is left alone.
    setStoredInt(kTicketKey, kDefaultTickets);
}

bool LayerWishWheel::segmentAllowed(int segment, int spinsBefore) {
    // A first spin can land on 50, 30, 90 or 70 percent. These odd segments have no threshold, so
    // repeated drawing can find an allowed one.
    switch (segment) {
        case 0:
            return spinsBefore >= 3;
        case 2:
            return spinsBefore >= 10;
        case 4:
            return spinsBefore >= 5;
        case 6:
            return spinsBefore >= 7;
        default:
            return segment >= 0 && segment < wheel_spin::kSegments;
    }
}

int LayerWishWheel::packAmount(int slot, int percent) {
    if (slot < 0 || slot >= kSlots) return 0;
    const float raised = static_cast<float>(rewardCount[static_cast<size_t>(slot)]) *
                         (1.0f + static_cast<float>(percent) / 100.0f);
    // At 30 percent the coins come to 23400 and are cut to 23000, while an item count of 2 becomes
    // 2.6 and then 2. At 50 percent it becomes 3.
    const int a = static_cast<int>(raised);
    return a > 1000 ? a - a % 1000 : a;
}

LayerWishWheel::Spin LayerWishWheel::decideSpin(const std::function<long()>& draw) {
    Spin spin;
    spin.ticketsBefore = getTickets();
    spin.percentBefore = getMaxPercent();
    if (spin.ticketsBefore < kSpinPrice) {
        spin.segment = -1;
        return spin;
    }
    const int before = getSpinTimes();
    spin.segment = wheel_spin::drawSegment([before](int s) { return segmentAllowed(s, before); }, draw);
    spin.percent = wheelPercent[static_cast<size_t>(spin.segment)];
    spin.raise = spin.percent > spin.percentBefore;
    // Written together, before the wheel turns: a closed app neither loses nor repeats the spin.
    setStoredInt(kSpinsKey, before + 1);
    addTickets(-kSpinPrice);
    if (spin.raise) setMaxPercent(spin.percent);
    return spin;
}

std::array<int, LayerWishWheel::kSlots> LayerWishWheel::creditPack() {
    // Read once before the reset, which puts the percentage back to 30. The amounts are returned
    // because computing them again afterwards would give the lower values.
    const int percent = getMaxPercent();
    std::array<int, kSlots> amounts{};
    for (int i = 0; i < kSlots; ++i) {
        amounts[static_cast<size_t>(i)] = packAmount(i, percent);
        if (i == 0) {
            ItemCoins::addCoins(amounts[0]);
        } else {
            Inventory::addItem(rewardItems[static_cast<size_t>(i)], amounts[static_cast<size_t>(i)]);
        }
    }
    reset();
    return amounts;
}

}  // namespace qb
