#pragma once

#include <functional>

#include "board/bubble_type.h"

namespace qb {

// The home's daily quest as the board sees it. The home registers it at start-up; without it no
// colour counts.
struct QuestHook {
    // The plain colour 1..4 the running quest counts, or 0 when none runs or quests are locked.
    std::function<int()> colour;
    // A popped bubble of `colour`, worth `n`: whether it counted toward the quest.
    std::function<bool(int colour, int n)> addProgress;
};

// Returns the hook it replaces.
QuestHook registerQuestHook(QuestHook hook);
// The quest colour, 0 when none counts.
int questColour();
// One popped plain bubble offered to the quest; whether it counted.
bool countPopForQuest(BubbleType kind);

}  // namespace qb
