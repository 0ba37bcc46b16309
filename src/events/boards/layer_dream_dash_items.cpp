/*
 * Holds the tables of the dream dash board and draws what a throw can give. layOutItems writes a
 * board's squares and item codes to the store, loadSlots reads them back as pairs of square and
 * code, and itemAtLanding looks a landing up in those pairs. The reward draws credit their prizes
 * before they return them, so a caller has only to show the result. Token squares count from 0 and
 * landings from 1, and the two point lookups rely on that difference.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "core/common_helpers.h"
#include "core/inventory.h"
#include "core/user_store.h"
#include "events/boards/layer_dream_dash.h"

namespace qb {

// Store (the board's items): int "show_dash_tool_pos_%d" (square of slot %d), "show_dash_tool_%d" (its
// item code); bool "firstDashTool" (the first throw of all time was made).

namespace {

constexpr int kCoinPileSmall = 25;
constexpr int kCoinPileLarge = 26;
constexpr int kGiftBox = 27;
constexpr int kFreeGift = 28;

const std::array<eng::Vec2, LayerDreamDash::kSquares> kTokenPoints = {{
    {241.42f, 918.25f}, {295.45f, 881.34f}, {348.81f, 923.14f}, {400.06f, 884.23f}, {453.42f, 843.32f},
    {503.89f, 803.74f}, {555.03f, 763.49f}, {606.61f, 725.69f}, {555.02f, 679.22f}, {606.38f, 636.53f},
    {659.08f, 598.51f}, {608.27f, 551.82f}, {557.79f, 507.35f}, {506.87f, 463.55f}, {454.17f, 421.30f},
    {401.47f, 459.32f}, {349.66f, 415.52f}, {299.19f, 372.38f}, {245.38f, 413.74f}, {194.02f, 453.54f},
    {144.88f, 494.45f}, {191.46f, 541.80f}, {143.21f, 577.15f}, {90.29f, 618.28f},  {138.98f, 662.97f},
    {88.51f, 699.21f},  {140.32f, 745.68f}, {90.96f, 790.15f},  {139.88f, 832.84f}, {190.13f, 876.20f},
}};

// Entry 0 belongs to landing 1: its point (294, 812) lies just below token square 1 at (295, 881).
const std::array<eng::Vec2, LayerDreamDash::kSquares> kItemPoints = {{
    {294.26f, 812.14f}, {347.55f, 854.48f}, {400.03f, 815.84f}, {452.60f, 776.48f}, {502.82f, 736.12f},
    {554.04f, 695.01f}, {607.37f, 654.15f}, {553.79f, 610.78f}, {605.37f, 568.42f}, {658.19f, 527.05f},
    {607.85f, 483.19f}, {557.76f, 438.33f}, {506.42f, 392.72f}, {453.59f, 349.61f}, {401.01f, 388.23f},
    {349.42f, 344.12f}, {298.33f, 301.50f}, {245.50f, 344.35f}, {193.67f, 384.47f}, {143.08f, 426.33f},
    {190.93f, 469.44f}, {141.34f, 510.30f}, {89.76f, 549.92f},  {140.60f, 594.03f}, {87.02f, 632.65f},
    {139.10f, 676.50f}, {90.26f, 719.86f},  {141.34f, 764.21f}, {191.18f, 806.57f}, {241.02f, 848.43f},
}};

// One row per board, 10 to 12 squares long, and the position in a row is the slot number. No row
// uses a square of the free gift's own list, so the two never meet.
const std::array<std::vector<int>, LayerDreamDash::kBoards> kSlotSquares = {{
    {2, 6, 9, 12, 14, 19, 22, 25, 27, 29},
    {2, 6, 9, 12, 14, 19, 22, 24, 27, 29},
    {2, 4, 6, 9, 12, 14, 17, 19, 22, 26, 29},
    {2, 4, 6, 9, 12, 14, 17, 19, 22, 25, 29},
    {2, 4, 6, 9, 12, 14, 17, 19, 22, 25, 27, 29},
}};

constexpr std::array<int, 5> kFixedItems = {25, 27, 14, 24, 22};
// Code 27 stands here twice and once in kFixedItems, so picks of different positions can still put
// three gift boxes on one board.
constexpr std::array<int, 11> kItemPool = {0, 2, 3, 4, 5, 1, 6, 21, 23, 27, 27};
// Used slot by slot until the first throw is made. That throw is always 2 and 4, so from square 0
// of board 0 it lands on square 6, slot 1, code 25: the small coin pile.
constexpr std::array<int, 10> kFirstLayout = {2, 25, 22, 4, 14, 26, 0, 3, 27, 24};
constexpr std::array<int, 13> kTierPool = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 23};
constexpr std::array<int, 15> kGiftPool = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 23, 22, 21};

std::string slotKey(const char* pattern, int slot) {
    char key[40];
    std::snprintf(key, sizeof key, pattern, slot);
    return key;
}

// lrand48 is never negative, so the result runs from 0 to modulus - 1; modulus must be above 0.
int randomBelow(int modulus) { return static_cast<int>(lrand48() % modulus); }

// Credits a drawn reward: the bonus code goes to the board's pot, the rest to the inventory (dice
// through their sink).
void credit(int code, int amount) {
    if (code == kItemNoEffect) {
        LayerDreamDash::addBonus(amount);
    } else {
        Inventory::addItem(code, amount);
    }
}

}  // namespace

// Starts at 0 in each run of the program and picks the next entry of kGiftPool for a free gift.
int LayerDreamDash::freeGiftCounter = 0;

eng::Vec2 LayerDreamDash::tokenPoint(int square) { return kTokenPoints[std::clamp(square, 0, kSquares - 1)]; }

eng::Vec2 LayerDreamDash::itemPoint(int landing) { return kItemPoints[std::clamp(landing, 1, kSquares) - 1]; }

const std::vector<int>& LayerDreamDash::slotSquares(int board) {
    return kSlotSquares[std::clamp(board, 0, kBoards - 1)];
}

// settleThrow pays by these amounts and land shows them, so both must read them from here. Codes
// without a case count as one item.
int LayerDreamDash::iconAmount(int code) {
    switch (code) {
        case kItemCoins:
            return 4000;
        case kItemNoEffect:
            return 1500;
        case 24:
            return 2000;
        case kCoinPileSmall:
            return 200;
        case kCoinPileLarge:
            return 400;
        default:
            return 1;
    }
}

void LayerDreamDash::layOutItems() {
    // Keeps a stored layout as it is for as long as the flag is set, so reopening the board does
    // not move its items.
    if (getStoredBool("initDeamData", false)) return;
    setStoredBool("initDeamData", true);
    const std::vector<int>& squares = slotSquares(board());
    const int count = static_cast<int>(squares.size());
    std::vector<int> contents(kFixedItems.begin(), kFixedItems.end());
    int picks[kMaxSlots] = {};
    // The five fixed items plus these picks must fill the slots: a row of 12 squares needs 7
    // picks. Picks count from 1, so pick 3 takes kItemPool[2].
    const int picked = pickDistinctRandoms(picks, count - static_cast<int>(kFixedItems.size()), 12);
    for (int i = 0; i < picked; ++i) contents.push_back(kItemPool[std::clamp(picks[i], 1, 11) - 1]);
    int order[kMaxSlots] = {};
    // A shuffled order of 1 to count spreads the fixed items over the board instead of leaving
    // them in the first five slots.
    pickDistinctRandoms(order, count, count + 1);
    const bool thrown = getStoredBool("firstDashTool", false);
    for (int j = 0; j < count; ++j) {
        setStoredInt(slotKey("show_dash_tool_pos_%d", j), squares[j]);
        const int shuffled = contents[std::clamp(order[j], 1, count) - 1];
        setStoredInt(slotKey("show_dash_tool_%d", j),
                     thrown ? shuffled : kFirstLayout[j % kFirstLayout.size()]);
    }
}

std::vector<std::pair<int, int>> LayerDreamDash::loadSlots() {
    const std::vector<int>& squares = slotSquares(board());
    std::vector<std::pair<int, int>> slots;
    for (size_t j = 0; j < squares.size(); ++j) {
        const int j_ = static_cast<int>(j);
        // A damaged square falls back to the board's own square of the slot.
        int square = getStoredInt(slotKey("show_dash_tool_pos_%d", j_), squares[j]);
        if (square < 1 || square >= kSquares) square = squares[j];
        int code = getStoredInt(slotKey("show_dash_tool_%d", j_), kItemWildBall);
        // A code without an icon entry becomes the wild ball. So does the free gift, which has a
        // square of its own and is never a slot item.
        if (Inventory::getIconLayoutEntry(code) < 0 || code == kFreeGift) code = kItemWildBall;
        slots.emplace_back(square, code);
    }
    return slots;
}

// Returns -1 when the landing has no item. If two slots share a square the last one wins, as in
// the slot searches of settleThrow and land.
int LayerDreamDash::itemAtLanding(const std::vector<std::pair<int, int>>& slots, int landing) {
    int code = -1;
    for (const auto& [square, item] : slots) {
        if (square != 0 && square == landing) code = item;
    }
    return code;
}

std::pair<int, int> LayerDreamDash::rollDice(bool* firstThrow) {
    const int a = randomBelow(6) + 1;
    const int b = randomBelow(6) + 1;
    const bool first = !getStoredBool("firstDashTool", false);
    if (firstThrow) *firstThrow = first;
    if (!first) return {a, b};
    setStoredBool("firstDashTool", true);
    // The first throw ignores the random values, so its total is 6.
    return {2, 4};
}

std::vector<std::pair<int, int>> LayerDreamDash::drawTierRewards() {
    std::vector<std::pair<int, int>> rewards;
    rewards.emplace_back(kItemNoEffect, 1500);
    rewards.emplace_back(kItemDashDice, randomBelow(2) + 1);
    const int code = kTierPool[randomBelow(static_cast<int>(kTierPool.size()))];
    int amount = 0;
    // The range test needs the four unlimited codes to be consecutive. Their amount is 10 to 15.
    if (code >= kItemUnlimited1 && code <= kItemUnlimited4) {
        amount = 10 + randomBelow(6);
    } else if (code == kItemCoins) {
        amount = 2000;
    } else if (code == kItemUnlimitedLives) {
        amount = 30;
    } else {
        amount = randomBelow(2) + 1;
    }
    rewards.emplace_back(code, amount);
    // The pot's 1500 and the tier count go in one step (payTier); the other two are items.
    payTier();
    for (size_t i = 1; i < rewards.size(); ++i) credit(rewards[i].first, rewards[i].second);
    return rewards;
}

std::pair<int, int> LayerDreamDash::drawGiftBoxReward() {
    const int second = randomBelow(2);
    const int code = kGiftPool[randomBelow(static_cast<int>(kGiftPool.size()))];
    int amount = 1 + second;
    if (code >= kItemUnlimited1 && code <= kItemUnlimited4) {
        amount = 10 + randomBelow(6);
    } else if (code == kItemCoins || code == kItemNoEffect) {
        // Gives 2000 to 4500 in steps of 100: a draw of 7 makes 2700.
        amount = 2000 + 100 * randomBelow(26);
    } else if (code == kItemUnlimitedLives) {
        amount = 30;
    }
    credit(code, amount);
    return {code, amount};
}

std::pair<int, int> LayerDreamDash::drawFreeGiftReward() {
    // Walks the pool in order instead of drawing at random; after the 15th gift it starts again at
    // the first entry.
    const int code = kGiftPool[freeGiftCounter % static_cast<int>(kGiftPool.size())];
    ++freeGiftCounter;
    int amount = 1;
    if (code >= kItemUnlimited1 && code <= kItemUnlimited4) {
        amount = 10 + randomBelow(6);
    } else if (code == kItemCoins || code == kItemNoEffect) {
        amount = 1000 + 100 * randomBelow(26);
    } else if (code == kItemUnlimitedLives) {
        amount = 30;
    }
    credit(code, amount);
    return {code, amount};
}

}  // namespace qb
