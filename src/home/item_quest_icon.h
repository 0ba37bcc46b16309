#pragma once

#include <array>
#include <vector>

#include "eng/base/ref.h"
#include "eng/scene/node.h"

namespace eng {
class ActionTimeline;
}  // namespace eng

namespace qb {

// The colour quest: pop a number of bubbles of one colour within a window for a reward. Its model is
// static over the store; the object is the quest's icon on the home scene, which counts the progress
// of the last levels into the quest and opens the reward popup when a goal is reached.
//
// Store (int): "quest_type" (colour - 1, -1 before the first quest), "quest_end_time",
// "quest_finish_count" (goal, 0 before the first quest), "quest_next_finish_count" (the next goal
// once drawn, else 0), "quest_current_count", "quest_reward_item", "quest_reward_item_count".
class ItemQuestIcon : public eng::Node {
  public:
    static constexpr int kUnlockLevel = 20;
    static constexpr int kRewardCount = 14;
    struct Reward {
        int item;
        int amount;
    };
    static const std::array<Reward, kRewardCount> kRewards;
    static constexpr int kIconLayoutEntry = 378;
    static constexpr int kNameEntry = 1278;
    static constexpr int kPopupNameEntry = 399;

    // --- the model --------------------------------------------------------------------------------
    static bool isUnlocked();
    // The running quest's colour - 1, clamped to 0..3; -1 before the first quest.
    static int type();
    // When `colour` is the quest's colour and quests are unlocked, adds min(n + 1, 10) to tempCount.
    static bool addProgress(int colour, int n);
    static bool isRewardPending() { return willReward; }
    static int getGoal();
    static void setGoal(int goal);
    static int getProgress();
    static void setProgress(int progress);
    static int getEndTime();
    // The stored reward: the item clamped to the items the table gives (a negative one reads 9),
    // and an amount of 0 or less reads 10.
    static int getRewardItem();
    static int getRewardCount();
    // The next goal, drawn and stored when none is; with `take` the stored one is used up.
    static int getNextGoal(bool take);
    // A new quest: a new window (and colour) when the current one is over or implausibly far
    // ahead, the drawn next goal, a reward by the goal, progress 0.
    static void startNextQuest();

    // --- the rules, for callers and tests -------------------------------------------------------
    // The window from now to `end` is over (or lies more than 172,799 s ahead).
    static bool isWindowOver(int now, int end);
    // The window the icon's refresh replaces: ended, or more than two days ahead.
    static bool isWindowStale(int now, int end);
    // A next goal after `goal`, from the game's random generator.
    static int drawGoal(int goal, bool windowOver);
    static int rewardIndexFor(int goal, int now);

    // One step of the count-up over progress a, goal b, the drawn next goal n and the gain t.
    struct CountStep {
        enum Kind {
            Done,            // t below 0: the count-up ends
            FinishAndCarry,  // the gain finishes this quest and the next: carry on into it
            Advance,         // count `step` into the progress
            Finish,          // the goal is reached: the reward shows
        } kind;
        int step = 0;
    };
    static CountStep decideCountStep(int a, int b, int n, int t);

    // Counts tempCount into the quest at once, by the count-up's steps: the progress, the rewards of
    // the quests it finishes and the quests that follow are stored now (a won level does it with its
    // rewards); the home's count-up only shows what was counted. tempCount keeps what is left.
    static void commitGain();
    // Forgets a counted gain that no count-up has shown yet, as a new start of the app does.
    static void clearShownGain();
    // Progress earned in levels, not yet counted into the quest; a lost level clears it.
    static int tempCount;
    // The reward popup is due.
    static bool willReward;

    // --- the icon ---------------------------------------------------------------------------------
    static ItemQuestIcon* create();
    bool init() override;
    ~ItemQuestIcon() override;
    // Binds the icon to its place in the home layout and adds it to the home scene; starts the first
    // quest once quests are unlocked and counts the last levels' gain into the quest.
    void setRootBoard(eng::Node* place, eng::Node* home);
    void refresh();
    void showTip();
    void hideTip();
    void countUp();
    bool isTipOpen() const { return tipOpen_; }
    eng::Node* getProgressText() const { return progressText_; }
    bool isCounting() const { return counting_; }
    // Opens the tip of the quest icon bound at `place` (the tutorial's hint does); nothing when none is.
    static void showTip(eng::Node* place);

  protected:
    friend class eng::Factory;
    ItemQuestIcon() = default;

  private:
    void bindNodes();
    void playGain();
    void flyBubbles();
    void onBubbleArrived(int i);
    void addRewardToPopup(int item, int amount);
    void endCountUp();
    void onButton();
    void addEffect(int layoutEntry, int lastFrame, float removeAfter);
    std::string bubbleFrame() const;

    static ItemQuestIcon* bound_;

    // What the count-up shows, quest by quest: from `from` towards `to` of `goal`; a finished quest
    // shows its reward, a carried one (finished with the gain running past the next quest) jumps.
    struct ShownQuest {
        int from = 0, to = 0, goal = 0;
        bool finished = false, carried = false;
        int item = 0, amount = 0;
    };
    static std::vector<ShownQuest> shown_;
    static int shownGain_;  // the "+N" of the gain counted
    void showProgress(int progress, int goal);
    std::size_t shownIndex_ = 0;
    int shownProgress_ = 0;

    eng::Node* home_ = nullptr;   // the home scene, this icon's parent
    eng::Node* place_ = nullptr;  // in the home layout
    eng::RefPtr<eng::ActionTimeline> timeline_;
    eng::Node* button_ = nullptr;
    eng::Node* tip_ = nullptr;
    eng::Node* preview_ = nullptr;
    eng::Node* description_ = nullptr;
    eng::Node* timeText_ = nullptr;
    eng::Node* gainText_ = nullptr;
    eng::Node* bar_ = nullptr;
    eng::Node* progressText_ = nullptr;
    std::array<eng::Node*, 4> bubbles_{};
    bool tipOpen_ = false;
    bool counting_ = false;
    bool popupShown_ = false;
};

}  // namespace qb
