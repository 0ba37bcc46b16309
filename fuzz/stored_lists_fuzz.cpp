// The "*"-joined lists the meta-game keeps in the store, each read by its own loader. The input's
// first line names the key, the rest is the stored value; every loader must give values in range.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

#include "events/boards/layer_shell_tower.h"
#include "events/wheels/layer_sale_treasure_express.h"
#include "fuzz_input.h"
#include "home/layer_inbox.h"
#include "merge/layer_merge_build.h"
#include "merge/layer_merge_order.h"
#include "merge/layer_merge_set.h"
#include "merge/layer_merge_storage.h"
#include "merge/merge_bubble_records.h"
#include "merge/merge_plate.h"
#include "stored_store.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Type 0 is no item here, and the type range is tested first, so maxLevel is asked only about
// types from 1 to kTypes - 1.
bool validItem(int type, int level) {
    return type >= 1 && type < qb::MergeItemTables::kTypes && level >= 1 &&
           level <= qb::MergeItemTables::maxLevel(type);
}

const std::map<std::string, std::function<void(const std::string&)>>& loaders() {
    // Built once, on the first call. A loader that leaves its parameter unnamed takes no value
    // from the caller, so the value must already be in the store under the same key when it runs.
    static const std::map<std::string, std::function<void(const std::string&)>> table = {
        {"merge_bubbles",
         [](const std::string& v) {
             for (const qb::MergeBubbleRecord& r : qb::MergeBubbleRecords::parse(v))
                 check(r.column >= 0 && r.column < qb::MergePlate::kColumns && r.row >= 0 &&
                       r.row < qb::MergePlate::kRows);
         }},
        {"merge_storage",
         [](const std::string&) {
             // types and levels are static and outlast a run, so they are reloaded before anything
             // is checked.
             qb::LayerMergeStorage::reload();
             const auto& types = qb::LayerMergeStorage::types;
             const auto& levels = qb::LayerMergeStorage::levels;
             // The loop below indexes levels by positions in types, so equal lengths must be
             // established first.
             check(types.size() == levels.size());
             // An empty slot is 0 in both lists. Type 0 with level 3 fails, because validItem
             // wants a type of at least 1.
             for (size_t i = 0; i < types.size(); ++i)
                 check((types[i] == 0 && levels[i] == 0) || validItem(types[i], levels[i]));
         }},
        {"merge_order_datas",
         [](const std::string& v) {
             const auto orders = qb::LayerMergeOrder::parse(v);
             check(orders.size() <= static_cast<size_t>(qb::LayerMergeOrder::kMaxOrders));
             for (const qb::MergeOrderData& d : orders)
                 check(validItem(d.typeA, d.levelA) && validItem(d.typeB, d.levelB) && d.rewardCount > 0);
         }},
        {"merge_order_stones",
         [](const std::string&) {
             for (int level : qb::LayerMergeOrder::pendingStones())
                 check(level >= 1 &&
                       level <= qb::MergeItemTables::maxLevel(qb::MergeItemTables::kMagicStone));
         }},
        {"merge_item_unlock",
         [](const std::string&) {
             // The answers are dropped: each query only has to return, also for a type or level of
             // -1.
             for (int type = -1; type <= 16; ++type)
                 for (int level = -1; level <= 17; ++level) (void)qb::LayerMergeSet::isUnlocked(type, level);
             check(qb::LayerMergeSet::countClaimable() >= 0);
         }},
        {"merge_item_claim",
         [](const std::string&) {
             for (int type = -1; type <= 16; ++type)
                 for (int level = -1; level <= 17; ++level) (void)qb::LayerMergeSet::isClaimed(type, level);
             check(qb::LayerMergeSet::countClaimable() >= 0);
         }},
        {"merge_build_finished0",
         [](const std::string&) {
             const int n = qb::LayerMergeBuild::countFinished(0);
             check(n >= 0 && n <= qb::LayerMergeBuild::kMaxItems);
         }},
        {"inbox_mails",
         [](const std::string&) {
             qb::LayerInbox::loadMails();
             (void)qb::LayerInbox::mails.size();
         }},
        {"treasure_express_config",
         [](const std::string&) {
             check(qb::LayerSaleTreasureExpress::getTickets() >= 0);
             // One ticket on top of a count of 0 or more must give at least 1, so a sum that came
             // out negative would fail the next check.
             qb::LayerSaleTreasureExpress::addTickets(1);
             check(qb::LayerSaleTreasureExpress::getTickets() >= 1);
         }},
        {"shell_rewards",
         [](const std::string&) {
             for (int c : qb::LayerShellTower::loadRewards()) check(c >= 0);
         }},
    };
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string key, value;
    // The input "shell_rewards\n1*2" gives the key "shell_rewards" and the value "1*2". Without a
    // newline the whole input is the key, and a known key then runs with an empty value.
    fuzz::splitFirstLine(fuzz::text(data, size), key, value);
    const auto it = loaders().find(key);
    // An unknown key ends the run before the store is written or a loader called.
    if (it == loaders().end()) return 0;
    // Must come before the loader call, since most loaders ignore the argument passed to them.
    fuzz::store()->setStringForKey(key, value);
    it->second(value);
    fuzz::endRun();
    return 0;
}
