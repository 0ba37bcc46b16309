#include "merge/layer_merge_set.h"

#include <string>
#include <vector>

#include "core/common_helpers.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/notification_center.h"

namespace qb {

namespace {

constexpr const char* kKeyUnlock = "merge_item_unlock";
constexpr const char* kKeyClaim = "merge_item_claim";
constexpr int kBits = 272;

int bitIndex(int type, int level) {
    return type >= 0 && type <= 15 && level >= 0 && level <= 16 ? type * 17 + level : -1;
}

std::vector<bool> readBits(const char* key) {
    std::vector<bool> bits;
    const std::string text = eng::KeyValueStore::getInstance()->getStringForKey(key, "");
    if (!text.empty())
        for (const std::string& piece : splitString(text, "*", false))
            bits.push_back(std::atoi(piece.c_str()) != 0);
    bits.resize(kBits, false);
    return bits;
}

void writeBits(const char* key, const std::vector<bool>& bits) {
    std::string text;
    for (size_t i = 0; i < bits.size(); ++i) {
        if (i) text += "*";
        text += bits[i] ? "1" : "0";
    }
    eng::KeyValueStore::getInstance()->setStringForKey(key, text);
}

}  // namespace

bool LayerMergeSet::isUnlocked(int type, int level) {
    const int i = bitIndex(type, level);
    return i >= 0 && readBits(kKeyUnlock)[i];
}

void LayerMergeSet::setUnlocked(int type, int level, bool flag) {
    const int i = bitIndex(type, level);
    if (i < 0) return;
    std::vector<bool> bits = readBits(kKeyUnlock);
    if (bits[i] == flag) return;
    bits[i] = flag;
    writeBits(kKeyUnlock, bits);
    eng::NotificationCenter::getInstance()->postNotification("merge_chest_count_change");
}

void LayerMergeSet::reset() {
    eng::KeyValueStore::getInstance()->setStringForKey(kKeyUnlock, "");
    eng::KeyValueStore::getInstance()->setStringForKey(kKeyClaim, "");
}

}  // namespace qb
