/*
 * Holds the colour quest's stored state, the rules that choose its goals and rewards, and the
 * counting of a level's gain into it. addProgress collects the gain in tempCount; commitGain then
 * spends it step by step, pays out finished quests and starts their followers. Along the way it
 * records in shown_ what happened, which the icon's animation later replays. The next goal is
 * drawn ahead and stored, because the counting rule has to know it before the current quest ends.
 */
#include "home/item_quest_icon.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/current_level.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/user_store.h"

namespace qb {

namespace {
constexpr const char* kKeyType = "quest_type";
constexpr const char* kKeyEndTime = "quest_end_time";
constexpr const char* kKeyGoal = "quest_finish_count";
constexpr const char* kKeyNextGoal = "quest_next_finish_count";
constexpr const char* kKeyProgress = "quest_current_count";
constexpr const char* kKeyRewardItem = "quest_reward_item";
constexpr const char* kKeyRewardCount = "quest_reward_item_count";
constexpr int kColours = 4;
constexpr int kWindowSeconds = 86400;
constexpr int kExtraHours = 5;
constexpr int kDefaultRewardItem = 9;
constexpr int kDefaultRewardCount = 10;
}  // namespace

int ItemQuestIcon::tempCount = 0;
bool ItemQuestIcon::willReward = false;
std::vector<ItemQuestIcon::ShownQuest> ItemQuestIcon::shown_;
int ItemQuestIcon::shownGain_ = 0;

const std::array<ItemQuestIcon::Reward, ItemQuestIcon::kRewardCount> ItemQuestIcon::kRewards = {{
    {9, 10},
    {7, 15},
    {2, 1},
    {14, 2000},
    {18, 15},
    {5, 2},
    {8, 10},
    {14, 4000},
    {18, 15},
    {5, 2},
    {1, 1},
    {14, 6000},
    {14, 4000},
    {0, 1},
}};

bool ItemQuestIcon::isUnlocked() { return currentLevel() >= kUnlockLevel; }

int ItemQuestIcon::type() {
    const int t = getStoredInt(kKeyType, -1);
    return t < 0 ? -1 : std::min(t, kColours - 1);
}

bool ItemQuestIcon::addProgress(int colour, int n) {
    // With no quest running (type -1) there is no quest colour to match.
    if (!isUnlocked() || type() < 0 || colour != type() + 1) return false;
    tempCount += std::min(n + 1, 10);
    return true;
}

int ItemQuestIcon::getGoal() { return getStoredInt(kKeyGoal, 0); }
void ItemQuestIcon::setGoal(int goal) { setStoredInt(kKeyGoal, goal); }
int ItemQuestIcon::getProgress() { return getStoredInt(kKeyProgress, 0); }
void ItemQuestIcon::setProgress(int progress) { setStoredInt(kKeyProgress, progress); }
int ItemQuestIcon::getEndTime() { return getStoredInt(kKeyEndTime, 0); }

int ItemQuestIcon::getRewardItem() {
    const int item = getStoredInt(kKeyRewardItem, 0);
    // An item outside the reward table, such as 3 or -1, reads as the default 9.
    const bool inTable =
        std::any_of(kRewards.begin(), kRewards.end(), [item](const Reward& r) { return r.item == item; });
    return inTable ? item : kDefaultRewardItem;
}

int ItemQuestIcon::getRewardCount() {
    const int n = getStoredInt(kKeyRewardCount, 0);
    return n <= 0 ? kDefaultRewardCount : n;
}

// --- the rules -----------------------------------------------------------------------------------

bool ItemQuestIcon::isWindowOver(int now, int end) { return static_cast<uint32_t>(end - now - 1) > 172798u; }

// Looser by one second at either side than isWindowOver: differences of 0 and 172,800 are not
// stale. A stale window is thus also over, and startNextQuest gives it a new end time.
bool ItemQuestIcon::isWindowStale(int now, int end) { return static_cast<uint32_t>(end - now) >= 172801u; }

int ItemQuestIcon::drawGoal(int goal, bool windowOver) {
    // A lapsed window drops the goal back to 80 or 100, however high it had climbed.
    if (windowOver) return goal == 0 ? 50 : ((lrand48() & 1) ? 100 : 80);
    // Goals up to 100 grow by 50, as in 50, 100, 150. Above that, 65 of 100 rolls give 100, 150 or
    // 200 and the other 35 give 200 to 600 in hundreds.
    if (goal > 100) {
        const long r = lrand48() % 100;
        if (r > 64) return 200 + 100 * static_cast<int>(lrand48() % 5);
        return 100 + 50 * static_cast<int>(lrand48() % 3);
    }
    return goal + 50;
}

// Higher goals draw from later rows of kRewards: up to 200 from rows 0 to 6, up to 300 from rows 7
// to 9, above that from rows 10 to 13. The clock picks the row within its group.
int ItemQuestIcon::rewardIndexFor(int goal, int now) {
    if (goal > 300) return 10 + now % 4;
    if (goal > 200) return 7 + now % 3;
    return now % 7;
}

ItemQuestIcon::CountStep ItemQuestIcon::decideCountStep(int a, int b, int n, int t) {
    if (t < 0) return {CountStep::Done};
    if (a + t > b + n) return {CountStep::FinishAndCarry};
    if (a < b) {
        int step = b < 100 ? 1 : b / 100;
        // Keeps a large step from passing the goal: with goal 300 the step is 3, but at 299 it
        // drops to 1.
        if (a + step > b) step = 1;
        return {CountStep::Advance, step};
    }
    return {CountStep::Finish};
}

// --- quests --------------------------------------------------------------------------------------

int ItemQuestIcon::getNextGoal(bool take) {
    // The game's one generator, seeded once, draws the goal; nothing reseeds it here.
    int g = getStoredInt(kKeyNextGoal, 0);
    // Zero means not drawn yet. Storing the draw makes a look ahead with take false and the later
    // take return the same goal.
    if (g == 0) {
        g = drawGoal(getGoal(), isWindowOver(getGameSeconds(), getEndTime()));
        setStoredInt(kKeyNextGoal, g);
    }
    if (take) setStoredInt(kKeyNextGoal, 0);
    return g;
}

void ItemQuestIcon::startNextQuest() {
    const int now = getGameSeconds();
    if (isWindowOver(now, getEndTime())) {
        // The end time is renewed before getNextGoal runs, so a goal drawn here sees a running
        // window; the first quest gets 0 + 50 = 50. The length is 24 to 28 hours, well inside the
        // range isWindowOver accepts.
        setStoredInt(kKeyEndTime, now + kWindowSeconds + 3600 * static_cast<int>(lrand48() % kExtraHours));
        setStoredInt(kKeyType, getStoredInt(kKeyType, -1) == -1 ? 1 : static_cast<int>(lrand48() % kColours));
    }
    const int goal = getNextGoal(true);
    setGoal(goal);
    const Reward& reward = kRewards[std::clamp(rewardIndexFor(goal, now), 0, kRewardCount - 1)];
    setStoredInt(kKeyRewardItem, reward.item);
    setStoredInt(kKeyRewardCount, reward.amount);
    setProgress(0);
    // refresh builds the reward icon only when none is there, so the old one must go for the new
    // reward to appear.
    if (bound_ && bound_->preview_) bound_->preview_->removeChildByName("item");
}

void ItemQuestIcon::clearShownGain() {
    shown_.clear();
    shownGain_ = 0;
}

void ItemQuestIcon::commitGain() {
    // The count-up used to store its steps as it showed them: a kill during it lost the rest.
    if (tempCount < 1 || !isUnlocked() || getGoal() == 0) return;
    // Taken before the loop uses up tempCount, and added up over several commits until
    // clearShownGain.
    shownGain_ += tempCount;
    ShownQuest quest{getProgress(), getProgress(), getGoal()};
    for (;;) {
        const int a = getProgress();
        const int b = getGoal();
        const CountStep step = decideCountStep(a, b, getNextGoal(false), tempCount);
        if (step.kind == CountStep::Done) break;
        if (step.kind == CountStep::Advance) {
            setProgress(a + step.step);
            tempCount -= step.step;
            quest.to = a + step.step;
            continue;
        }
        if (step.kind == CountStep::FinishAndCarry) {
            // With progress 40, goal 50, next goal 100 and a gain of 120, 160 exceeds 150: the
            // quest closes at 50 and 110 carries on into the next one.
            tempCount = a + tempCount - b;
            setProgress(b);
            quest.carried = true;
        }
        quest.to = b;
        quest.finished = true;
        // The reward must be read and paid before startNextQuest overwrites it in the store.
        quest.item = getRewardItem();
        quest.amount = getRewardCount();
        Inventory::addItem(quest.item, quest.amount);
        startNextQuest();
        shown_.push_back(quest);
        quest = ShownQuest{0, 0, getGoal()};
        // With no gain left, returning here keeps an empty record of the follower out of shown_.
        if (step.kind == CountStep::Finish && tempCount < 1) return;
    }
    shown_.push_back(quest);
}

}  // namespace qb
