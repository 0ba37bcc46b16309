/*
 * Holds the express's rules as functions without state of their own: the trip lives in a record of
 * integers that callers pass in, and chance comes from the `draw` they supply. drawSpinSteps picks
 * the steps, and landingSlot turns them into a slot, so the two must use the same position and
 * kExtraMoves.
 */
#include "events/wheels/treasure_express_rules.h"

#include <algorithm>
#include <cstdlib>

#include "core/common_helpers.h"
#include "core/text_table.h"

namespace qb::treasure_express {

// isCoinSlot goes by slot number, not by item, so item 14 has to stay at slots 2 and 8.
const std::array<int, kSlots> kRewardItems = {1, 3, 14, 4, 0, 2, 0, 5, 14, 6, 1, 2};
const std::array<int, kSlots> kRewardCount0 = {1, 2, 20000, 2, 1, 5, 3, 2, 10000, 2, 3, 5};
const std::array<int, kSlots> kRewardCount1 = {3, 4, 50000, 4, 3, 5, 5, 4, 30000, 4, 5, 5};

std::vector<int> parseRecord(const std::string& text) {
    std::vector<int> record;
    const std::vector<std::string> pieces = splitString(text, "*", false);
    if (pieces.size() >= 2) {
        for (const std::string& piece : pieces) record.push_back(std::atoi(piece.c_str()));
    }
    if (record.size() < kRecordSize) record.resize(kRecordSize, 0);
    return record;
}

std::string formatRecord(const std::vector<int>& record) {
    std::string text;
    for (size_t i = 0; i < record.size(); ++i) text += (i ? "*" : "") + std::to_string(record[i]);
    return text;
}

// Ten tickets pay for one spin, one trip is free, and the highlight starts on slot 8. The four won
// slots start at 0.
std::vector<int> freshRecord(int lastTier) { return {10, 1, 8, 0, 0, 0, 0, 0, lastTier + 1}; }

bool isValidSlot(int slot) { return slot >= 0 && slot < kSlots; }

bool isCoinSlot(int slot) { return slot == kFirstCoinSlot || slot == kSecondCoinSlot; }

int rewardCount(int tier, int slot) {
    if (!isValidSlot(slot)) return 0;
    return (tier % 2 != 0 ? kRewardCount1 : kRewardCount0)[static_cast<size_t>(slot)];
}

int clampSlot(int value) { return std::clamp(value, 0, kSlots - 1); }

bool tripHoldsCoins(const std::vector<int>& record, int won) {
    // The limit of kBoxes keeps the loop from reading kTier as a won slot.
    for (int i = 0; i < std::min(won, kBoxes); ++i) {
        if (isCoinSlot(record[static_cast<size_t>(kFirstWonSlot + i)])) return true;
    }
    return false;
}

int drawSpinSteps(const std::vector<int>& record, const std::function<long()>& draw) {
    const int p = clampSlot(record[kPosition]);
    int steps = static_cast<int>(draw() % kSlots);
    const int won = record[kWon];
    // These steps stop the highlight on slot 2 or slot 8, whichever the draw picks.
    auto toCoins = [&] { return 6 * static_cast<int>(draw() % 2) + 13 - p; };
    if (won == 2 && !tripHoldsCoins(record, 2)) {
        // Draws 0 to 49 force coins. Otherwise the first draw stands, and it may still land on
        // coins.
        if (draw() % 100 <= 49) steps = toCoins();
    } else if (won == 3 && !tripHoldsCoins(record, 3)) {
        steps = toCoins();
    }
    return steps;
}

int landingSlot(int position, int steps) {
    return ((position + steps + kExtraMoves) % kSlots + kSlots) % kSlots;
}

// With 7 moves left the wait is 0.025 seconds, with 0 left it is 0.2.
float stepDelay(int stepsLeft) { return stepsLeft > 7 ? 0.025f : static_cast<float>(8 - stepsLeft) * 0.025f; }

std::string slotText(int amount) {
    return amount <= 100 ? "X" + std::to_string(amount) : TextTable::formatThousands(amount);
}

std::string boxText(int slot, int amount) {
    const std::string digits = TextTable::formatThousands(amount);
    return isCoinSlot(slot) ? digits : "x" + digits;
}

int packStoreId(int tier) { return tier % 2 != 0 ? 33 : 32; }

// Gives 82 for an even tier and 83 for an odd one.
int packMessage(int tier) { return 50 + packStoreId(tier); }

const char* packPrice(int tier) { return tier % 2 != 0 ? "US$6.99" : "US$2.99"; }

}  // namespace qb::treasure_express
