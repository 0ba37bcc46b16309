/*
 * Keeps the discovered and claimed flags of the merge collection and pays its rewards. Lookups and
 * setters turn (type, level) into one index and fetch the list through loaded(), which compares
 * the store's string with the one last parsed, so the static lists follow the store. A setter
 * changes one flag, writes the whole list and loads it again. claim() joins both lists: it needs
 * the discovered flag set and the claimed flag clear, pays, then sets the claimed flag.
 */
#include "merge/layer_merge_set.h"

#include <string>

#include "core/common_helpers.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/notification_center.h"
#include "merge/item_blue_chest.h"
#include "merge/merge_plate.h"

namespace qb {

std::vector<bool> LayerMergeSet::unlocks;
std::vector<bool> LayerMergeSet::claims;

namespace {

// Type 3, level 5 gives 3 * 17 + 5 = 56, and the last pair, (15, 16), gives 271, just inside the
// 272 flags. Anything else gives -1, which callers test before indexing, so level 17 reads as
// neither discovered nor claimed.
int bitIndex(int type, int level) {
    return type >= 0 && type <= 15 && level >= 0 && level <= 16 ? type * 17 + level : -1;
}

// The list as stored: read again whenever the stored string is not the one it was read from (a wipe,
// another store). A short or missing string pads with false up to 272; values past 272 stay in the
// list and are never addressed.
std::vector<bool>& loaded(std::vector<bool>& bits, const char* key) {
    static std::string readUnlock, readClaim;
    std::string& read = key == std::string(LayerMergeSet::kKeyUnlock) ? readUnlock : readClaim;
    const std::string text = eng::KeyValueStore::getInstance()->getStringForKey(key, "");
    // The size test matters at first use and after reset(): an empty stored string can equal the
    // remembered one while the list itself is still empty, and indexing that list would run past
    // its end.
    if (bits.size() >= static_cast<size_t>(LayerMergeSet::kBits) && text == read) return bits;
    read = text;
    // A damaged string is reported but still parsed; a piece that atoi cannot read counts as
    // false.
    if (!isStoredNumberList(text)) reportDamagedValue(key);
    bits.clear();
    if (!text.empty())
        for (const std::string& piece : splitString(text, "*", false))
            bits.push_back(std::atoi(piece.c_str()) != 0);
    if (bits.size() < static_cast<size_t>(LayerMergeSet::kBits)) bits.resize(LayerMergeSet::kBits, false);
    return bits;
}

void writeBits(const char* key, const std::vector<bool>& bits) {
    std::string text;
    text.reserve(bits.size() * 2);
    for (size_t i = 0; i < bits.size(); ++i) {
        if (i) text += "*";
        text += bits[i] ? "1" : "0";
    }
    eng::KeyValueStore::getInstance()->setStringForKey(key, text);
}

// Indexed by level, with 0 for no coins. Level 5 holds 0 because rewardOf() answers with a chest
// before it looks here.
constexpr int kRewardCoins[17] = {0,    0,     0,     500,   0,     0,      1800,   2500,  5000,
                                  8000, 12000, 22000, 45000, 80000, 150000, 280000, 600000};

}  // namespace

bool LayerMergeSet::isUnlocked(int type, int level) {
    const int i = bitIndex(type, level);
    return i >= 0 && loaded(unlocks, kKeyUnlock)[i];
}

bool LayerMergeSet::isClaimed(int type, int level) {
    const int i = bitIndex(type, level);
    return i >= 0 && loaded(claims, kKeyClaim)[i];
}

void LayerMergeSet::setUnlocked(int type, int level, bool flag) {
    const int i = bitIndex(type, level);
    if (i < 0) return;
    std::vector<bool>& bits = loaded(unlocks, kKeyUnlock);
    if (bits[i] == flag) return;
    bits[i] = flag;
    writeBits(kKeyUnlock, bits);
    // `bits` is the static list itself, so this parses the string just written and remembers it;
    // the next lookup then matches and returns without parsing.
    loaded(bits, kKeyUnlock);
    eng::NotificationCenter::getInstance()->postNotification(kChanged);
}

void LayerMergeSet::setClaimed(int type, int level, bool flag) {
    const int i = bitIndex(type, level);
    if (i < 0) return;
    std::vector<bool>& bits = loaded(claims, kKeyClaim);
    bits[i] = flag;
    writeBits(kKeyClaim, bits);
    loaded(bits, kKeyClaim);
}

bool LayerMergeSet::isRewardLevel(int levelMinusOne) {
    return levelMinusOne == 2 || (levelMinusOne >= 4 && levelMinusOne <= 16);
}

std::pair<int, int> LayerMergeSet::rewardOf(int level) {
    if (level == 5) return {kItemChest, 1};
    if (level < 1 || level > 16 || kRewardCoins[level] == 0) return {-1, 0};
    return {kItemCoins, kRewardCoins[level]};
}

int LayerMergeSet::countClaimable() {
    int n = 0;
    for (int t = 1; t <= 15; ++t)
        for (int l = 1; l <= MergeItemTables::maxLevel(t); ++l)
            if (isRewardLevel(l - 1) && isUnlocked(t, l) && !isClaimed(t, l)) ++n;
    return n;
}

bool LayerMergeSet::claim(int type, int level) {
    const auto [item, count] = rewardOf(level);
    // rewardOf() knows only the level, so a level above the top of this particular line has to be
    // refused here.
    if (item < 0 || level > MergeItemTables::maxLevel(type) || !isUnlocked(type, level) ||
        isClaimed(type, level))
        return false;
    // Paid and marked in the same step: a close or a kill during the reward popup loses nothing and
    // cannot pay twice.
    if (item == kItemChest)
        ItemBlueChest::addCount(1, 0);
    else
        ItemCoins::addCoins(count);
    setClaimed(type, level, true);
    eng::NotificationCenter::getInstance()->postNotification(kChanged);
    return true;
}

bool LayerMergeSet::rowShows(int type, int stage) {
    if (type == 9 || type == 10) return stage >= 1;
    if (type == 11 || type == 12) return stage >= 2;
    if (type == 13 || type == 14) return stage >= 3;
    return type >= 1 && type <= 15;
}

void LayerMergeSet::reset() {
    eng::KeyValueStore::getInstance()->setStringForKey(kKeyUnlock, "");
    eng::KeyValueStore::getInstance()->setStringForKey(kKeyClaim, "");
    // An emptied list fails the size test in loaded(), so the next lookup rebuilds 272 false
    // flags.
    unlocks.clear();
    claims.clear();
}

}  // namespace qb
