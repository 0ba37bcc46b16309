/*
 * Keeps the treasure wheel's purchases, spins and collected segments in stored values and decides
 * each spin. setBought(true) adds a purchase, and decideSpin spends one: it picks both segments,
 * pays, records the segment and lowers the waiting count before anything is shown. The result
 * stays in memory for lastPrize and getRewardBoosters.
 */
#include "events/wheels/layer_sale_treasure_wheel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "events/wheels/wheel_spin.h"
#include "formats/name_table.h"

namespace qb {

namespace {

// One shared result for the whole run of the app, not stored: until the first spin it is a default
// Prize.
LayerSaleTreasureWheel::Prize& decided() {
    static LayerSaleTreasureWheel::Prize prize;
    return prize;
}

// The stored flags, split at "*" with empty pieces kept; an empty string holds none.
std::vector<std::string> flagPieces() {
    std::vector<std::string> pieces;
    const std::string stored =
        eng::KeyValueStore::getInstance()->getStringForKey(LayerSaleTreasureWheel::kEliteKey, "");
    if (stored.empty()) return pieces;
    size_t start = 0;
    while (true) {
        // A text of "1**0" gives the pieces "1", "" and "0", so a piece's index is always its
        // segment.
        const size_t star = stored.find('*', start);
        pieces.push_back(stored.substr(start, star == std::string::npos ? std::string::npos : star - start));
        if (star == std::string::npos) break;
        start = star + 1;
    }
    return pieces;
}

// An empty or non-numeric piece gives 0 and so counts as not collected.
int pieceValue(const std::string& piece) { return std::atoi(piece.c_str()); }

}  // namespace

bool LayerSaleTreasureWheel::isBought() { return getPendingSpins() > 0; }

int LayerSaleTreasureWheel::getPendingSpins() { return std::max(0, getStoredInt(kBoughtKey, 0)); }

void LayerSaleTreasureWheel::setBought(bool bought) {
    // A count, not a flag: a purchase credited while a spin waits or turns is a spin for later.
    if (bought) {
        // The total rises with each purchase and does not fall when a spin is spent, so total
        // minus waiting is the number of spins already used.
        setStoredInt(kBoughtTimesKey, getBoughtTimes() + 1);
        setStoredInt(kBoughtKey, getPendingSpins() + 1);
    } else {
        setStoredInt(kBoughtKey, std::max(0, getPendingSpins() - 1));
    }
}

int LayerSaleTreasureWheel::getBoughtTimes() { return std::max(0, getStoredInt(kBoughtTimesKey, 0)); }

bool LayerSaleTreasureWheel::isCollected(int i) {
    // Segment 0 counts as collected from the start, whatever is stored, so getCollectedCount is at
    // least 1. Segments past the stored pieces count as not collected.
    if (i == 0) return true;
    if (i < 0) return false;
    const std::vector<std::string> pieces = flagPieces();
    return static_cast<size_t>(i) < pieces.size() && pieceValue(pieces[static_cast<size_t>(i)]) != 0;
}

void LayerSaleTreasureWheel::setCollected(int n) {
    const std::vector<std::string> pieces = flagPieces();
    std::string flags;
    // Writes the full list anew: stored pieces are kept as they are and missing ones become 0.
    // From an empty text, n = 2 gives a list that begins 0*0*1.
    for (int i = 0; i < wheel_spin::kSegments; ++i) {
        if (i > 0) flags += "*";
        if (i == n) {
            flags += "1";
        } else if (static_cast<size_t>(i) < pieces.size()) {
            flags += pieces[static_cast<size_t>(i)];
        } else {
            flags += "0";
        }
    }
    eng::KeyValueStore::getInstance()->setStringForKey(kEliteKey, flags);
}

int LayerSaleTreasureWheel::getCollectedCount() {
    int n = 0;
    for (int i = 0; i < wheel_spin::kSegments; ++i) n += isCollected(i) ? 1 : 0;
    return n;
}

int LayerSaleTreasureWheel::getRewardCoins() {
    // An index outside the table falls back to the first amount.
    return rewardIndexLeft >= 0 && rewardIndexLeft < wheel_spin::kSegments
               ? rewardCoinsCount[static_cast<size_t>(rewardIndexLeft)]
               : rewardCoinsCount[0];
}

int LayerSaleTreasureWheel::getRewardBoosters() { return decided().boosters; }

bool LayerSaleTreasureWheel::rightAllowed(int segment, int purchase) {
    // The first three purchases land on segments not yet collected and the fourth on a collected
    // one, which exists because segment 0 counts as such. From the fifth on any segment will do.
    if (purchase <= 3) return !isCollected(segment);
    if (purchase == 4) return isCollected(segment);
    return true;
}

LayerSaleTreasureWheel::Prize LayerSaleTreasureWheel::decideSpin(const std::function<long()>& draw) {
    Prize prize;
    if (!isBought()) return prize;
    // The purchase this spin spends: the oldest of those still waiting.
    const int purchase = std::max(1, getBoughtTimes() - getPendingSpins() + 1);
    // With five bought and two waiting, purchase is 5 - 2 + 1 = 4, so rightAllowed applies the
    // rule for the fourth.
    prize.right = wheel_spin::drawSegment([purchase](int s) { return rightAllowed(s, purchase); }, draw);
    prize.left = static_cast<int>(draw() % wheel_spin::kSegments);
    rewardIndexRight = prize.right;
    // Must be set before getRewardCoins is called below, which reads the coin amount through it.
    rewardIndexLeft = prize.left;
    // Read before setCollected marks the segment; afterwards each prize would look like a repeat
    // and pay kCollectedPays.
    prize.newlyCollected = !isCollected(prize.right);
    prize.boosters =
        prize.newlyCollected ? rewardBoosterCount[static_cast<size_t>(prize.right)] : kCollectedPays;
    prize.coins = getRewardCoins();
    // Paid, collected and spent together, before the wheels turn; the flag is no longer left to the
    // end of the show, where a closed app lost it.
    Inventory::addItem(kItemAddFiveMoves, prize.boosters);
    ItemCoins::addCoins(prize.coins);
    if (prize.newlyCollected) setCollected(prize.right);
    // Lowers the waiting count by one, so other purchases keep their spins.
    setBought(false);
    decided() = prize;
    return prize;
}

const LayerSaleTreasureWheel::Prize& LayerSaleTreasureWheel::lastPrize() { return decided(); }

bool LayerSaleTreasureWheel::canAutoShow() { return getTimeLeft() >= 1 && getStoredInt(kCanShowKey, 0) == 0; }

void LayerSaleTreasureWheel::markShown() { setStoredInt(kCanShowKey, 1); }

void LayerSaleTreasureWheel::reset() {
    // A new window runs from now. Waiting spins, flags and the total are cleared together, since
    // the purchase number is worked out from both counts.
    eng::KeyValueStore::getInstance()->setDoubleForKey(kEndTimeKey, getGameSeconds() + kWindowSeconds);
    setStoredInt(kBoughtKey, 0);
    eng::KeyValueStore::getInstance()->setStringForKey(kEliteKey, "");
    setStoredInt(kBoughtTimesKey, 0);
}

void LayerSaleTreasureWheel::openOn(eng::Node* home) {
    const std::string name = getNameTableEntry(kNameEntry);
    // Does nothing without a home node or when a wheel of that name is already open on it.
    if (!home || home->getChildByName(name)) return;
    home->addChild(create(), 0, name);
}

}  // namespace qb
