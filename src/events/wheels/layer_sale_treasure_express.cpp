/*
 * Holds the stored rules of the treasure express: spins, new trips and the paid pack. Each
 * operation loads the whole trip record, checks it, changes the copy and saves it in one write, so
 * a refused call leaves the record as it was. A pack runs in two steps: requestPack stores a
 * snapshot of the full train before asking the host, and creditPack later pays from that snapshot,
 * even if the record has moved on.
 */
#include "events/wheels/layer_sale_treasure_express.h"

#include <algorithm>
#include <climits>

#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/java_bridge.h"
#include "eng/io/key_value_store.h"
#include "events/wheels/treasure_express_rules.h"

namespace qb {

namespace te = treasure_express;

namespace {

eng::KeyValueStore* store() { return eng::KeyValueStore::getInstance(); }

// Parses the whole record on every call and does not check the index, so it relies on parseRecord
// returning every field.
int field(int index) { return LayerSaleTreasureExpress::loadRecord()[static_cast<size_t>(index)]; }

}  // namespace

std::vector<int> LayerSaleTreasureExpress::loadRecord() {
    return te::parseRecord(store()->getStringForKey(kRecordKey, ""));
}

void LayerSaleTreasureExpress::saveRecord(const std::vector<int>& record) {
    store()->setStringForKey(kRecordKey, te::formatRecord(record));
}

// The old tier is read before the record is replaced, since freshRecord derives the new one from
// it.
void LayerSaleTreasureExpress::reset() { saveRecord(te::freshRecord(getTier())); }

int LayerSaleTreasureExpress::getTickets() { return std::max(0, field(te::kTickets)); }

void LayerSaleTreasureExpress::addTickets(int n) {
    std::vector<int> record = loadRecord();
    // A damaged negative count would swallow the tickets added to it, and a count at the int limit
    // would overflow: the sum is taken wide from no fewer than none.
    const long long sum = static_cast<long long>(std::max(0, record[te::kTickets])) + n;
    // A negative n can take tickets away: 5 held and n = -8 gives -3, stored as 0.
    record[te::kTickets] = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
    saveRecord(record);
}

int LayerSaleTreasureExpress::getFreeTrips() { return field(te::kFreeTrips); }

int LayerSaleTreasureExpress::getPosition() { return te::clampSlot(field(te::kPosition)); }

int LayerSaleTreasureExpress::getWonCount() { return std::clamp(field(te::kWon), 0, te::kBoxes); }

// Both the box index and the stored slot are clamped, so an i past the last box reads the last
// box.
int LayerSaleTreasureExpress::getWonSlot(int i) {
    return te::clampSlot(field(te::kFirstWonSlot + std::clamp(i, 0, te::kBoxes - 1)));
}

int LayerSaleTreasureExpress::getTier() { return field(te::kTier); }

int LayerSaleTreasureExpress::getRewardCount(int slot) { return te::rewardCount(getTier(), slot); }

std::optional<LayerSaleTreasureExpress::Spin> LayerSaleTreasureExpress::takeSpin(
    const std::function<long()>& draw) {
    std::vector<int> record = loadRecord();
    const int won = std::clamp(record[te::kWon], 0, te::kBoxes);
    // Refusals come before any change is saved, so a full train or too few tickets costs nothing.
    if (won >= te::kBoxes || record[te::kTickets] < te::kSpinCost) return std::nullopt;
    record[te::kWon] = won;
    Spin spin;
    spin.from = te::clampSlot(record[te::kPosition]);
    record[te::kPosition] = spin.from;
    // The draw sees the record with its won count and position already brought into range.
    spin.steps = te::drawSpinSteps(record, draw);
    spin.slot = te::landingSlot(spin.from, spin.steps);
    spin.box = std::min(won, te::kBoxes - 1);
    // The tickets go with the prize they pay for, in one write.
    record[te::kTickets] -= te::kSpinCost;
    record[te::kPosition] = spin.slot;
    // With two boxes filled, won is 2: the prize goes into box 2, the third, and the count becomes
    // 3.
    record[static_cast<size_t>(te::kFirstWonSlot + spin.box)] = spin.slot;
    record[te::kWon] = won + 1;
    saveRecord(record);
    return spin;
}

LayerSaleTreasureExpress::NewTrip LayerSaleTreasureExpress::takeNewTrip() {
    std::vector<int> record = loadRecord();
    if (record[te::kWon] < te::kBoxes) return NewTrip::NotComplete;
    if (record[te::kFreeTrips] < 1) {
        if (ItemCoins::count() <= te::kNewTripCoins) return NewTrip::NeedsCoins;
        ItemCoins::addCoins(-te::kNewTripCoins);
    }
    // Only the count is zeroed; the old slots stay in the record until later spins overwrite them.
    record[te::kWon] = 0;
    record[te::kFreeTrips] -= 1;
    saveRecord(record);
    return NewTrip::Started;
}

bool LayerSaleTreasureExpress::emptyBoughtTrip() {
    std::vector<int> record = loadRecord();
    if (record[te::kWon] < te::kBoxes) return false;
    record[te::kWon] = 0;
    saveRecord(record);
    return true;
}

bool LayerSaleTreasureExpress::requestPack() {
    const std::vector<int> record = loadRecord();
    if (record[te::kWon] < te::kBoxes) return false;
    // The tier comes first, so box i sits at index i + 1; creditPack reads the snapshot by this
    // layout.
    std::vector<int> snapshot = {record[te::kTier]};
    for (int i = 0; i < te::kBoxes; ++i)
        snapshot.push_back(record[static_cast<size_t>(te::kFirstWonSlot + i)]);
    // The snapshot is stored before the message goes out, so it is there when the purchase is
    // credited.
    store()->setStringForKey(kPackKey, te::formatRecord(snapshot));
    sendMessageToJava(te::packMessage(record[te::kTier]));
    return true;
}

std::vector<std::pair<int, int>> LayerSaleTreasureExpress::creditPack() {
    std::vector<int> snapshot = te::parseRecord(store()->getStringForKey(kPackKey, ""));
    const bool requested = !store()->getStringForKey(kPackKey, "").empty();
    // Without a stored request the snapshot is rebuilt from the record, but only for a full train;
    // otherwise nothing is paid.
    if (!requested) {
        const std::vector<int> record = loadRecord();
        if (record[te::kWon] < te::kBoxes) return {};
        snapshot = {record[te::kTier]};
        for (int i = 0; i < te::kBoxes; ++i)
            snapshot.push_back(record[static_cast<size_t>(te::kFirstWonSlot + i)]);
    }
    std::vector<std::pair<int, int>> prizes;
    for (int i = 1; i <= te::kBoxes; ++i) {
        const int slot = snapshot[static_cast<size_t>(i)];
        // An invalid slot is skipped, so fewer prizes than boxes can come back.
        if (!te::isValidSlot(slot)) continue;
        prizes.emplace_back(te::kRewardItems[static_cast<size_t>(slot)], te::rewardCount(snapshot[0], slot));
    }
    // The request is used up with the credit, so no later purchase pays it again; the bought trip is
    // emptied with it (a new trip is free after the pack), so that an app closed before the train's
    // ride does not leave the paid trip to be bought or paid for again.
    store()->setStringForKey(kPackKey, "");
    std::vector<int> record = loadRecord();
    // The trip is emptied only if it is full and its tier and every slot match the snapshot. Slots
    // 3, 5, 7, 1 against a snapshot of 3, 5, 5, 1 mean another trip, which is kept.
    bool sameTrip = record[te::kWon] >= te::kBoxes && record[te::kTier] == snapshot[0];
    for (int i = 0; i < te::kBoxes; ++i)
        sameTrip = sameTrip &&
                   record[static_cast<size_t>(te::kFirstWonSlot + i)] == snapshot[static_cast<size_t>(i + 1)];
    if (sameTrip) {
        record[te::kWon] = 0;
        saveRecord(record);
    }
    for (const auto& [item, amount] : prizes) Inventory::addItem(item, amount);
    return prizes;
}

}  // namespace qb
