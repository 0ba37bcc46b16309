/*
 * Draws, stores, counts and pays the merge orders, working on the key-value store and the static
 * datas rather than on a screen object. Loading first asks for the time left: an expired window
 * leads to a fresh draw, a running one to parsing the stored text, and both end by counting the
 * owned items into datas. Delivery checks everything it can before it takes an item, and pays only
 * after both are gone. Stone rewards pass through a stored list of owed stones, so those that find
 * no cell are kept for a later try.
 */
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "merge/layer_merge_board.h"
#include "merge/layer_merge_build.h"
#include "merge/layer_merge_order.h"
#include "merge/layer_merge_set.h"
#include "merge/layer_merge_storage.h"

namespace qb {

namespace {

struct Reward {
    int item, count;
};

// The reward tables by level A; 13 uses the level-7 table.
const std::vector<Reward>& rewardTable(int level) {
    // Entries are item and count, and setOrderDataByLevel() draws them with equal chance. The
    // tables are static, so the returned reference stays valid after the call. Any level without a
    // case of its own, 7 included, gets k7.
    static const std::vector<Reward> k7 = {{2, 5}, {14, 4000}, {3, 2}, {6, 2}, {5, 2}, {4, 2}};
    static const std::vector<Reward> k8 = {{2, 8}, {14, 6000}, {3, 4}, {6, 3}, {5, 3}, {4, 4}, {1, 1}};
    static const std::vector<Reward> k9 = {{14, 12000}, {3, 6}, {6, 5}, {5, 5}, {4, 6}, {1, 2}};
    static const std::vector<Reward> k10 = {{14, 15000}, {3, 8}, {6, 7}, {5, 7}, {4, 9}, {0, 2}, {1, 3}};
    static const std::vector<Reward> k11 = {{14, 26000}, {3, 12}, {6, 10}, {5, 10}, {4, 12}, {0, 3}, {1, 4}};
    static const std::vector<Reward> k12 = {{14, 40000}, {3, 24}, {6, 20}, {5, 20}, {4, 24}, {0, 5}, {1, 8}};
    static const std::vector<Reward> k14 = {{14, 60000}, {3, 30}, {6, 25}, {5, 25}, {4, 25}, {0, 7}, {1, 10}};
    switch (level) {
        case 8:
            return k8;
        case 9:
            return k9;
        case 10:
            return k10;
        case 11:
            return k11;
        case 12:
            return k12;
        case 14:
            return k14;
        default:
            return k7;
    }
}

// Gives 0 to modulo - 1, as lrand48() is never negative. The modulo must be above zero.
int roll(int modulo) { return static_cast<int>(lrand48() % modulo); }

bool isStoneReward(int item) {
    return item >= LayerMergeOrder::kFirstStoneItem && item <= LayerMergeOrder::kLastStoneItem;
}

// Several entries may describe the same item, so their counts are added up.
int countOwned(const std::vector<MergeOwnedItem>& owned, int type, int level) {
    int n = 0;
    for (const MergeOwnedItem& item : owned)
        if (item.type == type && item.level == level) n += item.count;
    return n;
}

// The type is tested first, so maxLevel() is asked only about types in range. Types from
// kMagicStone up are refused: a stone can be paid as a reward but not asked for.
bool validItem(int type, int level) {
    return type >= 1 && type < MergeItemTables::kMagicStone && level >= 1 &&
           level <= MergeItemTables::maxLevel(type);
}

// The number of open orders decides which stones can come up: 29 alone with three orders, 29 or 30
// with four, 29 to 31 from five on.
MergeOrderData stoneOrder(int n) {
    MergeOrderData d;
    d.rewardItem = LayerMergeOrder::kFirstStoneItem;
    if (n == 4) d.rewardItem += roll(2);
    if (n >= 5) d.rewardItem += roll(3);
    // Each step in stone level raises the item asked for by two levels: 29 gives 9, 30 gives 11,
    // 31 gives 13. Four times in five the order pays one stone for that level, otherwise two
    // stones for one level more, so item 30 asks for level 11 or level 12.
    const int lower = 9 + 2 * (d.rewardItem - LayerMergeOrder::kFirstStoneItem);
    const bool one = roll(100) < 80;
    d.rewardCount = one ? 1 : 2;
    d.levelA = one ? lower : lower + 1;
    d.typeA = 7 + roll(2);
    d.typeB = 1 + roll(8);
    d.levelB = 1 + roll(5);
    return d;
}

// The values 5 and 2 become "5*2"; an empty list becomes an empty string.
std::string joinInts(const std::vector<int>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) text += (i ? "*" : "") + std::to_string(values[i]);
    return text;
}

void writeStones(const std::vector<int>& stones) {
    eng::KeyValueStore::getInstance()->setStringForKey(LayerMergeOrder::kKeyStones, joinInts(stones));
}

}  // namespace

std::vector<MergeOrderData> LayerMergeOrder::datas;

int LayerMergeOrder::getOrderCount() {
    // The order of the tests matters: the first goal met decides, so the largest count has to be
    // asked for first.
    if (LayerMergeSet::isUnlocked(7, 14)) return 7;
    if (LayerMergeSet::isUnlocked(8, 13)) return 5;
    if (LayerMergeSet::isUnlocked(7, 9)) return 4;
    if (LayerMergeSet::isUnlocked(1, 7)) return 3;
    return 0;
}

int LayerMergeOrder::getRefreshTimeLeft() {
    const int end = getStoredInt(kKeyEnd, 0);
    const int now = getGameSeconds();
    // The upper bound catches a clock that was set back: an end further away than one full window
    // cannot be genuine. With now = 1000, an end of 5000 returns 4000, while an end of 900 or
    // 20000 stores 15400 and returns -1. The next call then sees a running window, so whoever
    // receives the -1 has to draw the orders.
    if (end != 0 && end - now > 0 && end - now <= kWindowSeconds) return end - now;
    setStoredInt(kKeyEnd, now + kWindowSeconds);
    return -1;
}

MergeOrderData LayerMergeOrder::setOrderDataByLevel(int level) {
    // 13 is replaced before anything else, so both the reward and the level asked for are those of
    // 7.
    const int a = level == 13 ? 7 : level;
    const std::vector<Reward>& table = rewardTable(a);
    const Reward reward = table[roll(static_cast<int>(table.size()))];
    MergeOrderData d;
    d.rewardItem = reward.item;
    d.rewardCount = reward.count;
    // At least 1, because b is used as a modulus below.
    const int b = std::max(1, LayerMergeBuild::getUnlockedTypeCount());
    // Reduced first so that the start offset plus the step cannot overflow.
    const int start = static_cast<int>(lrand48() % b);
    int seen = 0, reaching = 0;
    // Walks every unlocked type once, starting at a random one and wrapping round: with b = 4 and
    // start = 2 the types come as 3, 4, 1, 2. Types begin at 1, so 0 can mean that none was found
    // yet.
    for (int i = 0; i < b; ++i) {
        const int type = (start + i) % b + 1;
        if (!seen && LayerMergeSet::isUnlocked(type, a)) seen = type;
        if (!reaching && MergeItemTables::maxLevel(type) >= a) reaching = type;
    }
    // Prefers a type whose level a has been discovered, then one whose line is long enough to
    // reach it, and falls back on the random start.
    d.typeA = seen ? seen : (reaching ? reaching : start + 1);
    d.levelA = a;
    d.typeB = 1 + roll(b);
    // At most 5, while generateOrders() asks for a level A of 7 or more, so a drawn order does not
    // want the same item twice. That matters because deliver() counts the two items separately.
    d.levelB = 1 + roll(5);
    return d;
}

void LayerMergeOrder::generateOrders() {
    const int n = getOrderCount();
    // Below three the collection opens no orders: the stored list is read again and nothing is
    // written.
    if (n < 3) {
        datas = parse(eng::KeyValueStore::getInstance()->getStringForKey(kKeyDatas, ""));
    } else {
        datas.clear();
        for (int slot = 0; slot < n; ++slot) {
            if (slot == 1) {
                datas.push_back(stoneOrder(n));
                continue;
            }
            // Three orders stay at level 7, four draw 7 to 9 and five draw 7 to 12. Seven draw 7
            // to 14 and repeat on 12; as 13 turns into 7, level 7 comes up for two of the seven
            // remaining values.
            int h = 7;
            if (n == 4) h = 7 + roll(3);
            if (n == 5) h = 7 + roll(6);
            if (n == 7) do {
                    h = 7 + roll(8);
                } while (h == 12);
            datas.push_back(setOrderDataByLevel(h));
        }
        eng::KeyValueStore::getInstance()->setStringForKey(kKeyDatas, serialize(datas));
    }
    // Fresh and parsed orders carry owned counts of 0, so without this none would show as
    // deliverable.
    countOrderItems(LayerMergeBoard::itemDatas);
}

void LayerMergeOrder::loadOrders() {
    if (getRefreshTimeLeft() < 0) {
        generateOrders();
        return;
    }
    const std::string text = eng::KeyValueStore::getInstance()->getStringForKey(kKeyDatas, "");
    datas = parse(text);
    // Six values are expected for each order kept. If parse() drops one order out of four, 3 * 6 =
    // 18 differs from the 24 stored and the value is reported, but the three good orders are still
    // used.
    if (!isStoredNumberList(text) ||
        (!text.empty() && datas.size() * 6 != splitString(text, "*", false).size()))
        reportDamagedValue(kKeyDatas);
    if (datas.empty())
        generateOrders();
    else
        countOrderItems(LayerMergeBoard::itemDatas);
}

std::string LayerMergeOrder::serialize(const std::vector<MergeOrderData>& orders) {
    std::vector<int> values;
    for (const MergeOrderData& d : orders)
        values.insert(values.end(), {d.rewardItem, d.rewardCount, d.typeA, d.levelA, d.typeB, d.levelB});
    return joinInts(values);
}

std::vector<MergeOrderData> LayerMergeOrder::parse(const std::string& text) {
    std::vector<MergeOrderData> orders;
    const std::vector<std::string> parts = splitString(text, "*", false);
    // Eighteen values are three orders, the smallest list generateOrders() writes.
    if (text.size() <= 10 || parts.size() < 18) return orders;
    // An incomplete group at the end is ignored. Orders after one that was left out move up a
    // slot.
    for (size_t i = 0; i + 6 <= parts.size(); i += 6) {
        MergeOrderData d;
        d.rewardItem = std::atoi(parts[i].c_str());
        d.rewardCount = std::atoi(parts[i + 1].c_str());
        d.typeA = std::atoi(parts[i + 2].c_str());
        d.levelA = std::atoi(parts[i + 3].c_str());
        d.typeB = std::atoi(parts[i + 4].c_str());
        d.levelB = std::atoi(parts[i + 5].c_str());
        // A damaged order would ask for items that cannot exist: it is left out.
        if (validItem(d.typeA, d.levelA) && validItem(d.typeB, d.levelB) && d.rewardCount > 0)
            orders.push_back(d);
        // The screen has kMaxOrders cards, so further orders are not read.
        if (orders.size() == kMaxOrders) break;
    }
    return orders;
}

bool LayerMergeOrder::countOrderItems(const std::vector<MergeOwnedItem>& owned) {
    bool any = false;
    for (MergeOrderData& d : datas) {
        d.onBoardA = countOwned(owned, d.typeA, d.levelA);
        d.onBoardB = countOwned(owned, d.typeB, d.levelB);
        any = any || d.deliverable();
    }
    return any;
}

MergeOrderOutcome LayerMergeOrder::deliver(int slot, const std::vector<MergeOwnedItem>& owned, int freeCells,
                                           const Takers& takers, LayerMergeBoard* board) {
    if (slot < 0 || slot >= static_cast<int>(datas.size())) return MergeOrderOutcome::NotReady;
    // A copy, so that the order being paid stays the same even if datas changes while the items
    // are taken.
    const MergeOrderData d = datas[slot];
    // Counted afresh from the list passed in, not read from the counts in datas, which date from
    // the last countOrderItems().
    if (countOwned(owned, d.typeA, d.levelA) < 1 || countOwned(owned, d.typeB, d.levelB) < 1)
        return MergeOrderOutcome::NotReady;
    // Tested before anything is taken, so a full board costs the player nothing. Cells that the
    // two items would free are not counted.
    if (isStoneReward(d.rewardItem) && freeCells < d.rewardCount) return MergeOrderOutcome::NoRoom;
    if (!takers.take || !takers.take(d.typeA, d.levelA)) return MergeOrderOutcome::Failed;
    if (!takers.take(d.typeB, d.levelB)) {
        if (takers.giveBack) takers.giveBack(d.typeA, d.levelA);
        return MergeOrderOutcome::Failed;
    }
    // Paid now, with the items gone: the flight on the screen only shows it.
    if (d.rewardItem == kItemCoins) {
        ItemCoins::addCoins(d.rewardCount);
    } else if (isStoneReward(d.rewardItem)) {
        // The new stones join those already owed and are stored before any is placed, so with a
        // null or full board they stay owed. Subtracting 28 turns items 29 to 31 into levels 1 to
        // 3.
        std::vector<int> stones = pendingStones();
        stones.insert(stones.end(), d.rewardCount, d.rewardItem - (kFirstStoneItem - 1));
        writeStones(stones);
        placePendingStones(board);
    } else {
        Inventory::addItem(d.rewardItem, d.rewardCount);
    }
    // The order stays in datas after it is paid and can be delivered again while matching items
    // last.
    return MergeOrderOutcome::Delivered;
}

std::vector<int> LayerMergeOrder::pendingStones() {
    std::vector<int> stones;
    const std::string text = eng::KeyValueStore::getInstance()->getStringForKey(kKeyStones, "");
    bool damaged = !isStoredNumberList(text);
    for (const std::string& piece : splitString(text, "*", true)) {
        const int level = std::atoi(piece.c_str());
        // A level outside the stone line is dropped and reported; the other stones still count.
        if (level >= 1 && level <= MergeItemTables::maxLevel(MergeItemTables::kMagicStone))
            stones.push_back(level);
        else
            damaged = true;
    }
    if (damaged) reportDamagedValue(kKeyStones);
    return stones;
}

void LayerMergeOrder::placePendingStones(LayerMergeBoard* board) {
    if (!board) return;
    const std::vector<int> stones = pendingStones();
    if (stones.empty()) return;
    std::vector<int> owed;
    for (int level : stones)
        if (!board->addItem(MergeItemTables::kMagicStone, level)) owed.push_back(level);
    // With nothing placed there is nothing to save, which also ends the repeat that the save sets
    // off. With three owed and one free cell, two are written back; the repeated call finds no
    // cell for them and returns here.
    if (owed.size() == stones.size()) return;
    // What stays owed is written first: the save below tells the screen, which places again.
    writeStones(owed);
    board->savePlate();
}

bool LayerMergeOrder::takeOwnedItem(int type, int level) {
    if (LayerMergeBoard::instance && LayerMergeBoard::instance->removeItem(type, level)) return true;
    if (!LayerMergeStorage::removeItem(type, level)) return false;
    // The owned items are counted with the plate: without the item taken from storage, so that the
    // order it went to is no longer offered as ready.
    if (LayerMergeBoard::instance) LayerMergeBoard::instance->savePlate();
    return true;
}

void LayerMergeOrder::reset() {
    eng::KeyValueStore::getInstance()->setStringForKey(kKeyDatas, "");
    setStoredInt(kKeyEnd, 0);
    // Stones owed to the old board go with it.
    eng::KeyValueStore::getInstance()->setStringForKey(kKeyStones, "");
}

}  // namespace qb
