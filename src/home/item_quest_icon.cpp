#include "home/item_quest_icon.h"

#include <algorithm>

#include "core/current_level.h"
#include "core/user_store.h"

namespace qb {

int ItemQuestIcon::tempCount = 0;

void ItemQuestIcon::showTip(eng::Node*) {}

int ItemQuestIcon::type() { return getStoredInt("quest_type", -1); }

bool ItemQuestIcon::isUnlocked() { return currentLevel() > 19; }

bool ItemQuestIcon::addProgress(int colour, int n) {
    // With no quest running (type -1) there is no quest colour to match.
    if (!isUnlocked() || type() < 0 || colour != type() + 1) return false;
    tempCount += std::min(n + 1, 10);
    return true;
}

}  // namespace qb
