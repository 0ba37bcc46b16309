/*
 * Holds the data side of the storage: the slot count, the slot prices and the stored items. The
 * functions that search or change slots begin with reload(), look only at indices below
 * getSlotCount(), and write both lists back with save() if they may have changed them. types and
 * levels run in parallel, and type 0 marks an empty slot. reload() leaves at least as many entries
 * as slots are owned, which is why the loops index without a size test.
 */
#include "merge/layer_merge_storage.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/common_helpers.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/notification_center.h"

namespace qb {

const std::array<int, 23> LayerMergeStorage::costs = {
    0,      0,      0,      100,    500,    1500,   6000,    12000,   24000,    36000,   50000,  100000,
    150000, 200000, 250000, 300000, 400000, 500000, 6500000, 8000000, 10000000, 1200000, 1500000};
std::vector<int> LayerMergeStorage::types;
std::vector<int> LayerMergeStorage::levels;

int LayerMergeStorage::getSlotCount() {
    // A stored count outside 3..100 is pulled into range on every read, so the slot loops stay
    // within 100 even if the store holds something else.
    return std::clamp(getStoredInt(kKeyCount, kFirstSlots), kFirstSlots, kMaxSlots);
}

void LayerMergeStorage::addSlots(int n) {
    setStoredInt(kKeyCount, std::clamp(getSlotCount() + n, kFirstSlots, kMaxSlots));
    eng::NotificationCenter::getInstance()->postNotification(kCountChanged);
}

int LayerMergeStorage::slotPrice(int index) {
    if (index < 0) return 0;
    if (index <= 17) return costs[index];
    const int k = index - 18;
    // Index 18 costs 10 * costs[11] = 1000000; seven slots later, index 25 has k = 7 and costs 20
    // * costs[11] = 2000000. The product is formed in long long so that a large index is capped
    // instead of overflowing; among the 100 slots the highest price is 55000000, at index 94.
    const long long price = (10LL + 10LL * (k / 7)) * costs[11 + k % 7];
    return static_cast<int>(std::min<long long>(price, std::numeric_limits<int>::max()));
}

void LayerMergeStorage::reload() {
    types.clear();
    levels.clear();
    const std::string text = eng::KeyValueStore::getInstance()->getStringForKey(kKeySlots, "");
    const std::vector<std::string> pieces = splitString(text, "*", false);
    // This only reports. Parsing goes on with the pairs that can be read, and the loop drops an
    // odd last piece.
    if (!isStoredNumberList(text) || (!text.empty() && pieces.size() % 2 != 0)) reportDamagedValue(kKeySlots);
    if (pieces.size() >= 2) {
        for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
            const long type = std::strtol(pieces[i].c_str(), nullptr, 10);
            const long level = std::strtol(pieces[i + 1].c_str(), nullptr, 10);
            // The type is tested first, so maxLevel() is asked only about types inside the tables.
            const bool valid = type >= 1 && type < MergeItemTables::kTypes && level >= 1 &&
                               level <= MergeItemTables::maxLevel(static_cast<int>(type));
            types.push_back(valid ? static_cast<int>(type) : 0);
            levels.push_back(valid ? static_cast<int>(level) : 0);
        }
    }
    const size_t count = static_cast<size_t>(getSlotCount());
    // The lists are only ever lengthened here. Cutting them to the count would make the next
    // save() erase the pairs stored beyond it.
    if (types.size() < count) {
        types.resize(count, 0);
        levels.resize(count, 0);
    }
}

void LayerMergeStorage::save() {
    std::string text;
    for (size_t i = 0; i < types.size(); ++i) {
        if (i) text += "*";
        text += std::to_string(types[i]) + "*" + std::to_string(levels[i]);
    }
    eng::KeyValueStore::getInstance()->setStringForKey(kKeySlots, text);
}

bool LayerMergeStorage::hasSpace() {
    reload();
    const int count = getSlotCount();
    for (int i = 0; i < count; ++i)
        if (types[i] == 0) return true;
    return false;
}

bool LayerMergeStorage::addItem(int type, int level) {
    reload();
    const int count = getSlotCount();
    bool added = false;
    for (int i = 0; i < count && !added; ++i) {
        if (types[i] != 0) continue;
        types[i] = type;
        levels[i] = level;
        added = true;
    }
    save();
    return added;
}

void LayerMergeStorage::removeAt(int index) {
    reload();
    if (index >= 0 && index < getSlotCount()) {
        types[index] = 0;
        levels[index] = 0;
    }
    save();
}

bool LayerMergeStorage::removeItem(int type, int level) {
    reload();
    const int count = getSlotCount();
    bool removed = false;
    for (int i = 0; i < count && !removed; ++i) {
        // Without the test for type 0, removeItem(0, 0) would match an empty slot and report a
        // removal.
        if (type == 0 || types[i] != type || levels[i] != level) continue;
        types[i] = 0;
        levels[i] = 0;
        removed = true;
    }
    save();
    return removed;
}

void LayerMergeStorage::appendOwnedItems(std::vector<MergeOwnedItem>& items) {
    // Read again every time: a wiped window must not leave its stored items counted as owned.
    reload();
    const int count = getSlotCount();
    // Equal items are not merged: two of the same type and level become two entries with a count
    // of 1.
    for (int i = 0; i < count; ++i)
        if (types[i] != 0) items.push_back({types[i], levels[i], 1});
}

void LayerMergeStorage::collectNeededItems(const std::function<void(int, int)>& offer) {
    reload();
    const int count = getSlotCount();
    for (int i = 0; i < count; ++i)
        if (types[i] != 0 && offer) offer(types[i], levels[i]);
}

void LayerMergeStorage::reset() {
    eng::KeyValueStore::getInstance()->setStringForKey(kKeySlots, "");
    // The count has its own key, so the next reload() pads the lists with that many empty slots.
    types.clear();
    levels.clear();
}

}  // namespace qb
