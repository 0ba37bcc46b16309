/*
 * Keeps one shared hook that registration swaps whole, handing back the old one; a query whose
 * callback is unset answers 0 or false.
 */
#include "board/quest_hook.h"

#include <utility>

#include "board/kind_table.h"

namespace qb {

namespace {
QuestHook& hook() {
    static QuestHook h;
    return h;
}
}  // namespace

QuestHook registerQuestHook(QuestHook h) { return std::exchange(hook(), std::move(h)); }

int questColour() { return hook().colour ? hook().colour() : 0; }

bool countPopForQuest(BubbleType kind) {
    if (!isPlainColour(kind) || !hook().addProgress) return false;
    return hook().addProgress(static_cast<int>(kind), 1);
}

}  // namespace qb
