#include "events/wheels/layer_sale_treasure_express.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/common_helpers.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"

namespace qb {

namespace {

constexpr const char* kKeyRecord = "treasure_express_config";

// The trip record: at least 9 ints, tickets first; a fresh record holds 10 tickets.
std::vector<int> loadRecord() {
    const std::string text = eng::KeyValueStore::getInstance()->getStringForKey(kKeyRecord, "");
    std::vector<int> record;
    if (!isStoredNumberList(text)) reportDamagedValue(kKeyRecord);
    if (!text.empty()) {
        for (const std::string& piece : splitString(text, "*", false))
            record.push_back(std::atoi(piece.c_str()));
    }
    const std::vector<int> fresh = {10, 1, 8, 0, 0, 0, 0, 0, 0};
    for (size_t i = record.size(); i < fresh.size(); ++i) record.push_back(fresh[i]);
    // A damaged negative count would swallow the tickets added to it: it reads as none.
    record[0] = std::max(0, record[0]);
    return record;
}

void saveRecord(const std::vector<int>& record) {
    std::string text;
    for (size_t i = 0; i < record.size(); ++i) text += (i ? "*" : "") + std::to_string(record[i]);
    eng::KeyValueStore::getInstance()->setStringForKey(kKeyRecord, text);
}

}  // namespace

int LayerSaleTreasureExpress::getTickets() { return std::max(0, loadRecord()[0]); }

void LayerSaleTreasureExpress::addTickets(int n) {
    std::vector<int> record = loadRecord();
    // Summed wide: a count at the int limit stays there rather than overflow.
    record[0] = static_cast<int>(std::clamp<long long>(static_cast<long long>(record[0]) + n, 0, INT_MAX));
    saveRecord(record);
}

}  // namespace qb
