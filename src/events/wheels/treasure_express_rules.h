#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace qb {

// The treasure express's trip as plain rules: the record of the trip, the ring's prize tables, where
// a spin stops and how the highlight slows down. The store and the screens stay outside.
namespace treasure_express {

inline constexpr int kSlots = 12;
inline constexpr int kBoxes = 4;
inline constexpr int kSpinCost = 10;
inline constexpr int kNewTripCoins = 2000;
inline constexpr int kRecordSize = 9;
inline constexpr int kFirstCoinSlot = 2;
inline constexpr int kSecondCoinSlot = 8;
// The moves of every spin beyond its drawn steps: two laps and one more slot.
inline constexpr int kExtraMoves = 25;

// Indexes of the trip record.
enum Field : int {
    kTickets = 0,
    kFreeTrips = 1,  // below 1 means none; it keeps falling when coins pay
    kPosition = 2,   // the ring slot the highlight stands on
    kWon = 3,        // prizes of the current trip, 4 = complete
    kFirstWonSlot = 4,
    kTier = 8,  // the number of event starts; its parity picks the tables and the pack
};

// The ring, slot by slot: the item of each prize and its amount for an even and an odd tier.
extern const std::array<int, kSlots> kRewardItems;
extern const std::array<int, kSlots> kRewardCount0;
extern const std::array<int, kSlots> kRewardCount1;

// The record from its stored "*"-joined text: a text of one piece is ignored, a piece that is no
// number reads 0, and the list is padded with 0 to nine entries.
std::vector<int> parseRecord(const std::string& text);
// Every entry in decimal joined by "*".
std::string formatRecord(const std::vector<int>& record);
// The record a new event starts with, after the tier of the last one.
std::vector<int> freshRecord(int lastTier);

bool isValidSlot(int slot);
bool isCoinSlot(int slot);
// The amount of a slot (0 for a slot off the ring).
int rewardCount(int tier, int slot);
// The stored position or won slot as a ring slot.
int clampSlot(int value);
// Whether one of the trip's first `won` prizes is coins.
bool tripHoldsCoins(const std::vector<int>& record, int won);

// The steps a spin adds to its extra moves, from the trip so far; `draw` gives lrand48() values.
// The third spin of a trip without coins stops on a coin slot half of the time, the fourth always.
int drawSpinSteps(const std::vector<int>& record, const std::function<long()>& draw);
// Where a spin of `steps` from `position` stops.
int landingSlot(int position, int steps);
// The wait before a highlight move with `stepsLeft` moves after it: the last eight slow down.
float stepDelay(int stepsLeft);

// A slot's amount on the ring: "X" + amount up to 100, else with thousands separators.
std::string slotText(int amount);
// A box's amount: coins with thousands separators, other prizes "x" + the amount.
std::string boxText(int slot, int amount);

// The pack offered for a trip of `tier`: its purchase message and price.
int packMessage(int tier);
int packStoreId(int tier);
const char* packPrice(int tier);

}  // namespace treasure_express

}  // namespace qb
