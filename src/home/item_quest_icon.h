#pragma once

namespace eng {
class Node;
}  // namespace eng

namespace qb {

// What levels use of the quest: its type and the progress collected in the running level.
class ItemQuestIcon {
  public:
    // The running quest's type 0..3 (int "quest_type", default -1 = none); its colour is type + 1.
    static int type();
    // Quests open from level 20 on.
    static bool isUnlocked();
    // When `colour` is the running quest's colour and quests are unlocked, adds min(n + 1, 10) to
    // tempCount and returns true; otherwise changes nothing and returns false.
    static bool addProgress(int colour, int n);
    // Opens the tip bubble of the home screen's quest icon bound at `icon`. The home screen's quest
    // icon is not built yet, so there is no tip to open and this does nothing.
    static void showTip(eng::Node* icon);
    // A finished quest's reward waits for its popup. Quests are not run yet, so none ever does.
    static bool isRewardPending() { return false; }
    // Progress of the running level not yet committed to the quest.
    static int tempCount;
};

}  // namespace qb
