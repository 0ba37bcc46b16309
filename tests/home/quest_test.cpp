/*
 * Checks the home screen's quest, from its plain rules up to whole runs that survive a kill. A run
 * sets the level, stores a quest, puts a gain in ItemQuestIcon::tempCount and enters the home
 * scene. On entry the whole gain is counted and an earned reward stored at once; the icon then
 * counts its number up over time, and the popup shows what was already paid. The tests therefore
 * compare two things that differ for a while: stored progress and goods right after entry, and the
 * shown progress and popup after time steps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/current_level.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/director.h"
#include "eng/ui/text.h"
#include "formats/name_table.h"
#include "harness.h"
#include "home/item_quest_icon.h"
#include "home/layer_quest_reward.h"
#include "home/scene_home.h"
#include "killed_child.h"
#include "level/layer_play_level.h"

namespace {

using qb::ItemQuestIcon;
using Step = ItemQuestIcon::CountStep;

// The quest's statics start each test as at a fresh app start.
struct QuestHarness : qbtest::Harness {
    // These statics outlive a harness, so they are cleared on the way in and out; otherwise a gain
    // or a pending reward would carry over into the next test.
    QuestHarness() { reset(); }
    ~QuestHarness() { reset(); }
    static void reset() {
        ItemQuestIcon::tempCount = 0;
        ItemQuestIcon::willReward = false;
        ItemQuestIcon::clearShownGain();
    }
};

// The defaults describe a running quest with a day left, so a test names just the fields it cares
// about. endFromNow is in seconds from the current game time. With next left at 0, the quest after
// a goal of 50 gets 100.
struct Quest {
    int goal = 50, progress = 0, type = 0, endFromNow = 86400, item = 14, amount = 2000, next = 0;
};

// Needs a live harness for the store and has to come before enterHome, which counts the gain
// against these values. The end time is stored as an absolute game time.
void storeQuest(const Quest& q) {
    qb::setStoredInt("quest_finish_count", q.goal);
    qb::setStoredInt("quest_current_count", q.progress);
    qb::setStoredInt("quest_type", q.type);
    qb::setStoredInt("quest_end_time", qb::getGameSeconds() + q.endFromNow);
    qb::setStoredInt("quest_reward_item", q.item);
    qb::setStoredInt("quest_reward_item_count", q.amount);
    qb::setStoredInt("quest_next_finish_count", q.next);
}

// The single frame is enough for the scene to count the gain in tempCount and store the result,
// which several tests check straight after this call.
void enterHome(qbtest::Harness& harness) {
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.frames(1);
}

qb::LayerQuestReward* rewardPopup() {
    if (!qb::SceneHome::instance) return nullptr;
    return dynamic_cast<qb::LayerQuestReward*>(
        qb::SceneHome::instance->getChildByName(qb::getNameTableEntry(ItemQuestIcon::kPopupNameEntry)));
}

// The progress the quest icon's tip shows ("N/goal"), -1 without an icon.
int shownProgress() {
    auto* icon = qb::SceneHome::instance
                     ? dynamic_cast<ItemQuestIcon*>(qb::SceneHome::instance->getChildByName(
                           qb::getNameTableEntry(ItemQuestIcon::kNameEntry)))
                     : nullptr;
    auto* text = icon ? dynamic_cast<eng::ui::Text*>(icon->getProgressText()) : nullptr;
    // atoi stops at the slash, so "12/50" gives 12.
    return text ? std::atoi(text->getString().c_str()) : -1;
}

eng::Node* popupButton(qb::LayerQuestReward* popup) {
    return qbtest::Harness::find(popup->getRootNode(), "Panel_Frame/Button_Main");
}

TEST(Quest, WindowGoalAndRewardRules) {
    QuestHarness harness;
    const int now = 5000000;
    struct Window {
        int end;
        bool over, stale;
    };
    // 172800 s is 48 hours. An end exactly at now or exactly 48 hours ahead is over but not yet
    // stale; one second beyond either edge is stale as well.
    const std::vector<Window> windows = {
        {0, true, true},
        {now - 1, true, true},
        {now, true, false},
        {now + 1, false, false},
        {now + 172799, false, false},
        {now + 172800, true, false},
        {now + 172801, true, true},
    };
    for (const Window& w : windows) {
        EXPECT_EQ(ItemQuestIcon::isWindowOver(now, w.end), w.over) << w.end - now;
        EXPECT_EQ(ItemQuestIcon::isWindowStale(now, w.end), w.stale) << w.end - now;
    }

    struct Band {
        int goal, now, index;
    };
    // The rows fit three bands: goals up to 200 use indices 0 to 6 by now modulo 7 (13 gives 6, 7
    // gives 0), goals from 201 to 300 use 7 to 9 by modulo 3 (5 gives 9), and larger goals use 10
    // and 11 by modulo 2 (8 gives 10).
    for (const Band& b : std::vector<Band>{
             {301, 5, 11}, {600, 8, 10}, {300, 5, 9}, {201, 3, 7}, {200, 13, 6}, {50, 7, 0}, {100, 20, 6}}) {
        EXPECT_EQ(ItemQuestIcon::rewardIndexFor(b.goal, b.now), b.index) << b.goal << " at " << b.now;
    }

    EXPECT_EQ(ItemQuestIcon::drawGoal(0, true), 50);
    EXPECT_EQ(ItemQuestIcon::drawGoal(50, false), 100);
    EXPECT_EQ(ItemQuestIcon::drawGoal(100, false), 150);
    // After a goal of 150 the next one is drawn at random, so the draws are gathered in sets. If
    // the seven goals are about equally likely, 400 draws leave practically no chance of missing
    // one, and a value outside the set fails too.
    std::set<int> afterOver, afterBig;
    for (int i = 0; i < 400; ++i) {
        afterOver.insert(ItemQuestIcon::drawGoal(150, true));
        afterBig.insert(ItemQuestIcon::drawGoal(150, false));
    }
    EXPECT_EQ(afterOver, (std::set<int>{80, 100}));
    EXPECT_EQ(afterBig, (std::set<int>{100, 150, 200, 300, 400, 500, 600}));

    struct Read {
        int item, amount;
        int readItem, readAmount;
    };
    // Item and amount are repaired separately: item 3 is not accepted and reads as 9, yet its
    // amount of 1 stays, while an amount of 0 or less reads as 10.
    for (const Read& r : std::vector<Read>{
             {-1, 0, 9, 10}, {99, -5, 9, 10}, {14, 2000, 14, 2000}, {18, 15, 18, 15}, {3, 1, 9, 1}}) {
        qb::setStoredInt("quest_reward_item", r.item);
        qb::setStoredInt("quest_reward_item_count", r.amount);
        EXPECT_EQ(ItemQuestIcon::getRewardItem(), r.readItem) << r.item;
        EXPECT_EQ(ItemQuestIcon::getRewardCount(), r.readAmount) << r.amount;
    }
    // Reading clamps the stored type to the range -1 to 3, so 7 gives 3 and -4 gives -1.
    for (auto [stored, read] : std::vector<std::pair<int, int>>{{-1, -1}, {0, 0}, {3, 3}, {7, 3}, {-4, -1}}) {
        qb::setStoredInt("quest_type", stored);
        EXPECT_EQ(ItemQuestIcon::type(), read) << stored;
    }
}

TEST(Quest, CountStepsByGoalAndGain) {
    struct Case {
        const char* what;
        int a, b, n, t;
        Step::Kind kind;
        int step;
    };
    // A gain of 0 still advances once and drops to -1, the debt that ends the count-up. In the
    // last two rows, 10 of 50 lacks 40 and the next goal is 100, together 140: a gain of 141
    // finishes and carries on, while 140 just advances by one.
    const std::vector<Case> cases = {
        {"goal below 100 counts in ones", 0, 50, 100, 50, Step::Advance, 1},
        {"goal 300 counts in threes", 0, 300, 100, 50, Step::Advance, 3},
        {"the last step shrinks to one rather than pass the goal", 298, 300, 100, 5, Step::Advance, 1},
        {"a gain of 0 still steps once", 10, 50, 100, 0, Step::Advance, 1},
        {"goal reached", 50, 50, 100, 3, Step::Finish, 0},
        {"a debt ends the count-up", 47, 50, 100, -1, Step::Done, 0},
        {"a gain past this quest and the next carries on", 10, 50, 100, 141, Step::FinishAndCarry, 0},
        {"exactly both goals is not past them", 10, 50, 100, 140, Step::Advance, 1},
    };
    for (const Case& c : cases) {
        const Step s = ItemQuestIcon::decideCountStep(c.a, c.b, c.n, c.t);
        EXPECT_EQ(s.kind, c.kind) << c.what;
        if (c.kind == Step::Advance) {
            EXPECT_EQ(s.step, c.step) << c.what;
        }
    }
}

TEST(Quest, RewardPlacesSpreadEvenlyForOneToSix) {
    using V = std::vector<eng::Vec2>;
    // Rows are centred on x 360, two places standing 200 apart and three 150. Four and five use
    // two rows at 683 and 533, whose middle is 608, the height of the single row for one or two.
    EXPECT_EQ(qb::LayerQuestReward::rewardPlaces(1, false), (V{{360, 608}}));
    EXPECT_EQ(qb::LayerQuestReward::rewardPlaces(2, false), (V{{260, 608}, {460, 608}}));
    EXPECT_EQ(qb::LayerQuestReward::rewardPlaces(3, true), (V{{210, 688}, {360, 688}, {510, 688}}));
    EXPECT_EQ(qb::LayerQuestReward::rewardPlaces(4, false),
              (V{{260, 683}, {460, 683}, {260, 533}, {460, 533}}));
    EXPECT_EQ(qb::LayerQuestReward::rewardPlaces(5, false),
              (V{{210, 683}, {360, 683}, {510, 683}, {260, 533}, {460, 533}}));
    const V six = qb::LayerQuestReward::rewardPlaces(6, false);
    ASSERT_EQ(six.size(), 6u);
    for (size_t i = 0; i < six.size(); ++i) {
        EXPECT_GE(six[i].x, 100);
        EXPECT_LE(six[i].x, 620);
        for (size_t j = 0; j < i; ++j) EXPECT_GE(six[i].distance(six[j]), 150 - 1e-3) << i << " and " << j;
    }
}

TEST(Quest, TheFirstQuestWaitsForLevelTwenty) {
    {
        QuestHarness harness;
        qb::setCurrentLevel(19);
        enterHome(harness);
        EXPECT_EQ(ItemQuestIcon::getGoal(), 0) << "no window runs unseen below level 20";
        EXPECT_FALSE(qb::SceneHome::instance->iconNode(qb::HomeIcon::Quest)->isVisible());
        harness.step(2);
        EXPECT_EQ(ItemQuestIcon::getGoal(), 0);
    }
    {
        QuestHarness harness;
        qb::setCurrentLevel(20);
        const int now = qb::getGameSeconds();
        enterHome(harness);
        EXPECT_TRUE(qb::SceneHome::instance->iconNode(qb::HomeIcon::Quest)->isVisible());
        EXPECT_EQ(ItemQuestIcon::getGoal(), 50);
        EXPECT_EQ(ItemQuestIcon::getProgress(), 0);
        EXPECT_EQ(ItemQuestIcon::type(), 1);
        // The end lies a day plus up to four whole hours after now. Since now is read before
        // entry, the game time must not move during it, or the remainder by 3600 would not be 0.
        const int window = ItemQuestIcon::getEndTime() - now;
        EXPECT_GE(window, 86400);
        EXPECT_LE(window, 86400 + 4 * 3600);
        EXPECT_EQ(window % 3600, 0);
    }
}

TEST(Quest, AGainCountsUpPaysAtOnceAndTheChainWaitsForThePopup) {
    QuestHarness harness;
    qb::setCurrentLevel(25);
    storeQuest({.goal = 50, .progress = 0, .item = 18, .amount = 15});
    // The gain matches the goal exactly: fifty steps bring progress to 50 and the gain to 0, so
    // the quest finishes without a debt and the next one starts at 0.
    ItemQuestIcon::tempCount = 50;
    const int before = qb::Inventory::getUnlimitedSecondsLeft(18);
    enterHome(harness);
    EXPECT_TRUE(ItemQuestIcon::isRewardPending());
    EXPECT_EQ(qb::Inventory::getUnlimitedSecondsLeft(18), before + 15 * 60)
        << "stored as the gain is counted";
    EXPECT_EQ(ItemQuestIcon::getProgress(), 0) << "the next quest runs";
    EXPECT_EQ(ItemQuestIcon::getGoal(), 100);
    harness.step(2.5);
    const int shown = shownProgress();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 50) << "shown in steps of one";
    harness.step(1.5);
    qb::LayerQuestReward* popup = rewardPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShown());
    EXPECT_EQ(qb::Inventory::getUnlimitedSecondsLeft(18), before + 15 * 60) << "the popup pays nothing more";

    // The play button waits for the popup.
    qb::SceneHome::instance->play();
    EXPECT_FALSE(
        qb::SceneHome::instance->getChildByName(qb::getNameTableEntry(qb::LayerPlayLevel::kNameEntry)));
    harness.step(1);
    harness.tap(popupButton(popup));
    harness.step(1.2);
    EXPECT_FALSE(ItemQuestIcon::isRewardPending());
    EXPECT_EQ(rewardPopup(), nullptr);
    harness.step(2);
    EXPECT_EQ(qb::Inventory::getUnlimitedSecondsLeft(18), before + 15 * 60) << "the flight pays nothing more";
    EXPECT_TRUE(qb::SceneHome::instance->areTouchesAllowed()) << "the chain went on";
}

TEST(Quest, AWindowEndingDuringTheCountUpDoesNotLockThePlayButton) {
    QuestHarness harness;
    qb::setCurrentLevel(25);
    storeQuest({.goal = 50, .progress = 0, .endFromNow = 2, .item = 14, .amount = 2000});
    ItemQuestIcon::tempCount = 50;
    const int coins = qb::ItemCoins::count();
    enterHome(harness);
    harness.step(2.2);
    // The clock is moved on apart from the steps, so the end 2 s after the start has passed while
    // the count-up still runs. The reward was earned at entry and has to stay, and the tap must
    // still clear the pending flag.
    harness.advanceClock(5);  // the window has ended while the progress counts
    harness.step(2);
    qb::LayerQuestReward* popup = rewardPopup();
    ASSERT_NE(popup, nullptr) << "the count-up finished its quest";
    EXPECT_EQ(qb::ItemCoins::count(), coins + 2000);
    harness.step(1);
    harness.tap(popupButton(popup));
    harness.step(1.5);
    EXPECT_FALSE(ItemQuestIcon::isRewardPending());
}

TEST(Quest, ADebtOfOneIsMadeUpByTheNextGain) {
    QuestHarness harness;
    qb::setCurrentLevel(25);
    storeQuest({.goal = 50, .progress = 47, .item = 14, .amount = 2000, .next = 100});
    // A gain of 2 makes three steps: 47 goes to 48, 49 and 50 while the gain goes to 1, 0 and -1.
    // The debt ends the count-up before the goal is looked at, so progress stands at 50 without a
    // reward.
    ItemQuestIcon::tempCount = 2;
    const int coins = qb::ItemCoins::count();
    enterHome(harness);
    EXPECT_FALSE(ItemQuestIcon::isRewardPending());
    harness.step(4);
    EXPECT_EQ(ItemQuestIcon::getProgress(), 50);
    EXPECT_EQ(ItemQuestIcon::tempCount, -1);
    EXPECT_EQ(rewardPopup(), nullptr);
    EXPECT_EQ(qb::ItemCoins::count(), coins);

    // Adding 4 to the debt of -1 leaves 3. Progress already equals the goal, so the quest finishes
    // on entry; the 3 and the one extra step make 4 in the next quest.
    ItemQuestIcon::tempCount += 4;
    enterHome(harness);
    EXPECT_TRUE(ItemQuestIcon::isRewardPending());
    harness.step(4);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 2000);
    EXPECT_EQ(ItemQuestIcon::getGoal(), 100);
    EXPECT_EQ(ItemQuestIcon::getProgress(), 4) << "the rest counts into the next quest";
    ASSERT_NE(rewardPopup(), nullptr);
    EXPECT_TRUE(rewardPopup()->isShown());
}

TEST(Quest, AGainForTwoQuestsShowsBothRewardsInOnePopup) {
    QuestHarness harness;
    qb::setCurrentLevel(25);
    storeQuest({.goal = 50, .progress = 0, .item = 14, .amount = 2000, .next = 100});
    // A gain of 200 finishes the goals of 50 and 100 and leaves 50 for a third quest.
    ItemQuestIcon::tempCount = 200;
    const int coins = qb::ItemCoins::count();
    // The second quest's reward follows its goal of 100 and the time.
    const ItemQuestIcon::Reward second =
        ItemQuestIcon::kRewards[ItemQuestIcon::rewardIndexFor(100, qb::getGameSeconds())];
    // Worked out before entry, in the game second that entry will use, since the index depends on
    // the time. Item 14 is coins, so the second amount counts here just when it is that item.
    const int paid = coins + 2000 + (second.item == 14 ? second.amount : 0);
    enterHome(harness);
    EXPECT_EQ(qb::ItemCoins::count(), paid) << "both rewards are stored as the gain is counted";
    harness.step(2.2);
    ASSERT_NE(rewardPopup(), nullptr);
    EXPECT_FALSE(rewardPopup()->isShown()) << "it waits for the second";
    harness.step(4.5);
    ASSERT_NE(rewardPopup(), nullptr);
    EXPECT_TRUE(rewardPopup()->isShown());
    int items = 0;
    // Each reward in the popup is a child named "item", and the comparison adds 0 or 1 per child.
    for (eng::Node* child : rewardPopup()->getChildren()) items += child->getName() == "item";
    EXPECT_EQ(items, 2);
    EXPECT_EQ(qb::ItemCoins::count(), paid) << "showing them pays nothing more";
}

// The app killed while the quest's reward flies: it was stored once, with the quest that followed.
TEST(Quest, AKillDuringTheRewardFlightLosesNothingAndPaysNothingTwice) {
    const std::string dir = qbtest::runInKilledChild([](const auto& killNow) {
        QuestHarness harness;
        qb::setCurrentLevel(25);
        // 45 plus a gain of 5 is exactly the goal of 50, so the next quest begins at 0 with a goal
        // of 100.
        storeQuest({.goal = 50, .progress = 45, .item = 14, .amount = 2000, .next = 100});
        ItemQuestIcon::tempCount = 5;
        qb::setStoredInt("probe_start", qb::ItemCoins::count());
        enterHome(harness);
        harness.step(3.5);
        if (qb::LayerQuestReward* popup = rewardPopup()) harness.tap(popupButton(popup));
        harness.step(0.4);
        killNow(harness.dataDir());
    });
    ASSERT_FALSE(dir.empty());

    QuestHarness harness;
    qbtest::reopenStore(dir);
    EXPECT_EQ(qb::ItemCoins::count(), qb::getStoredInt("probe_start", -1) + 2000);
    EXPECT_EQ(ItemQuestIcon::getGoal(), 100);
    EXPECT_EQ(ItemQuestIcon::getProgress(), 0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// The app killed while the count-up shows the gain: the whole gain was stored before it began, with
// the reward of the quest it finishes and the quest that follows.
TEST(Quest, AKillDuringTheCountUpLosesNoneOfTheGain) {
    struct Case {
        Quest quest;
        int gain, killAfter, progress, goal, coins;
    };
    const Case cases[] = {
        // Sixty steps of one and the debt of one: 10 + 60 + 1.
        {{.goal = 100, .progress = 10, .item = 14, .amount = 2000, .next = 150}, 60, 150, 71, 100, 0},
        // Ten steps finish the quest, the other twenty (and the debt) count into the next.
        {{.goal = 50, .progress = 40, .item = 14, .amount = 2000, .next = 100}, 30, 125, 21, 100, 2000},
    };
    for (const Case& c : cases) {
        const std::string dir = qbtest::runInKilledChild([&c](const auto& killNow) {
            QuestHarness harness;
            qb::setCurrentLevel(25);
            storeQuest(c.quest);
            ItemQuestIcon::tempCount = c.gain;
            qb::setStoredInt("probe_start", qb::ItemCoins::count());
            enterHome(harness);
            // killAfter is a number of frames. A kill before the shown number moved would prove
            // nothing, so the child then returns without one and the parent stops at the empty
            // folder name.
            harness.frames(c.killAfter);
            // The count-up is under way: the tip shows part of the gain.
            if (shownProgress() <= c.quest.progress) return;
            killNow(harness.dataDir());
        });
        ASSERT_FALSE(dir.empty()) << "the child was not killed during the count-up";

        QuestHarness harness;
        qbtest::reopenStore(dir);
        // These values were stored at entry, so they hold the full result although the tip had
        // shown just part of it: 71 of 100 in the first case, 21 of 100 and 2000 coins in the
        // second.
        EXPECT_EQ(ItemQuestIcon::getProgress(), c.progress) << "gain " << c.gain;
        EXPECT_EQ(ItemQuestIcon::getGoal(), c.goal) << "gain " << c.gain;
        EXPECT_EQ(qb::ItemCoins::count(), qb::getStoredInt("probe_start", -1) + c.coins) << "gain " << c.gain;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}

}  // namespace
