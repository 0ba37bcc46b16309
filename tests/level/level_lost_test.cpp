/*
 * Checks what losing a level does: the life it costs, the coins it shows, the progress it clears,
 * the events it logs and the two ways out of the screen. Tests first set the static and stored
 * state of a level, then call lose(), which creates the screen and puts it in the scene, and read
 * the results back from the statics, the nodes and the harness's records. Only one lost screen can
 * be made while another stands, so tests that lose repeatedly empty the scene between rounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/layer_lives.h"
#include "core/user_store.h"
#include "eng/ui/text.h"
#include "level/layer_lose.h"
#include "level/layer_play_level.h"
#include "level_screens_fixture.h"

namespace {

using qb::LayerLives;
using qb::LayerLose;

std::string textOf(eng::Node* node) {
    auto* text = dynamic_cast<eng::ui::Text*>(node);
    return text ? text->getString() : "<none>";
}

// Tenths are cut off, not rounded: 37 of 100 gives 3 and 99 of 100 gives 9, so 10 means nothing
// was popped on balance. A start of zero or less gives 0 instead of a division, and 150 of 100 is
// capped at 10.
TEST(LeftBubblesTenths, IsTheShareStandingInTenthsAndStaysDefined) {
    struct Case {
        int bubbles, start, tenths;
    };
    const Case cases[] = {
        {37, 100, 3},   {100, 100, 10}, {99, 100, 9}, {0, 100, 0},
        {1, 3, 3},      {0, 0, 0},      {12, 0, 0},   {5, -4, 0},  // no start count
        {150, 100, 10},                                            // bubbles added in play
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayerLose::leftBubblesTenths(c.bubbles, c.start), c.tenths) << c.bubbles << "/" << c.start;
    }
}

class LevelLostTest : public leveltest::LevelScreenTest {
  protected:
    // The name given here is how the screen is later found in, or missed from, the scene. The
    // scene holds it, so the pointer is good only until the scene is emptied.
    LayerLose* lose() {
        LayerLose* screen = LayerLose::create();
        harness_.scene()->addChild(screen, 0, LayerLose::kName);
        return screen;
    }
};

TEST_F(LevelLostTest, TakesALifeUnlessNoneIsLeftOrLivesAreUnlimited) {
    struct Case {
        int lives;
        bool unlimited;
        int after;
        bool refillClock;
    };
    const Case cases[] = {
        {5, false, 4, true}, {3, false, 2, true}, {0, false, 0, false}, {5, true, 5, false}};
    for (const Case& c : cases) {
        // The previous row's screen must go first, or create() would return null and no life would
        // be taken.
        harness_.scene()->removeAllChildren();
        qb::setStoredInt("unlimitied_live_end_time", 0);
        qb::setStoredInt("lose_lives_time", 0);
        LayerLives::setLives(c.lives);
        // Cleared again after setLives, so a value found at the end can only have been written
        // later, by the loss.
        qb::setStoredInt("lose_lives_time", 0);
        if (c.unlimited) LayerLives::addUnlimitedLivesTime(3600);
        lose();
        EXPECT_EQ(LayerLives::getLives(), c.after) << c.lives << (c.unlimited ? " unlimited" : "");
        // The clock starts only when a life was really taken; with none left or with unlimited
        // lives it stays 0.
        EXPECT_EQ(qb::getStoredInt("lose_lives_time", 0) != 0, c.refillClock) << c.lives;
    }
}

TEST_F(LevelLostTest, OneLostScreenPerLevelHoweverOftenItIsAskedFor) {
    LayerLose* first = lose();
    ASSERT_NE(first, nullptr);
    // The refused second call must have no side effects either: the life count and the single
    // logged score below would show a second loss.
    EXPECT_EQ(LayerLose::create(), nullptr);
    EXPECT_EQ(LayerLives::getLives(), 4);
    EXPECT_EQ(loggedEvents("a_lose_score").size(), 1u);
}

TEST_F(LevelLostTest, ShowsThePopCoinsAndForgetsTheLevelsProgress) {
    // These statics stand for what the level had gathered; the screen has to read the coins before
    // the level's progress is wiped.
    qb::BubbleBoardLayer::streakCoinsCount = 40;
    qb::ItemQuestIcon::tempCount = 3;
    qb::ItemStarMeter::starsCount = 2;
    LayerLose* screen = lose();
    eng::Node* block = screen->getPanelChild(28);
    EXPECT_EQ(textOf(harness_.find(block, "Node_StreakText/Text")), "40");
    EXPECT_EQ(textOf(harness_.find(block, "Node_LevelCoins/Text")), "0");
    // The total is the sum of the two parts, 40 + 0.
    EXPECT_EQ(textOf(harness_.find(block, "Text_Total")), "40");
    EXPECT_EQ(qb::ItemQuestIcon::tempCount, 0);
    EXPECT_EQ(qb::ItemStarMeter::starsCount, 0);
    EXPECT_EQ(countSound("yk_mak_native"), 1);
}

TEST_F(LevelLostTest, LogsTheLossWithTheLevelsSuffixAndParameters) {
    qb::LevelConfig::setCurrentLevel(120);
    qb::setStoredInt("level_play_times", 4);
    qb::ItemStarMeter::score = 12345;
    // Moving the start into the past gives a known playing time without waiting.
    qb::BubbleBoardLayer::startTime = qb::getGameSeconds() - 1900;
    lose();
    // No board runs here, so the share standing reads 0.
    EXPECT_EQ(loggedEvents("a_lose_"), (std::vector<std::string>{
                                           "a_lose_left_bubbles_percent2 120@0",
                                           "a_lose_score2 120@12",
                                           "a_lose_play_times2 120@4",
                                           "a_lose_play_how_long2 120@3",
                                       }));
    // Emptying the scene allows a new lost screen, and clearing the bridge drops the events
    // already logged.
    harness_.scene()->removeAllChildren();
    harness_.bridge().clear();
    qb::LevelConfig::setCurrentLevel(7);
    lose();
    // The digit after the event name changes with the level, 2 for level 120 and 0 for level 7,
    // and the level is padded to three digits. The stored play count is still 4, as losing does
    // not change it.
    EXPECT_EQ(loggedEvents("a_lose_play_times"), std::vector<std::string>{"a_lose_play_times0 007@4"});
    harness_.scene()->removeAllChildren();
    harness_.bridge().clear();
    qb::LevelConfig::setCurrentLevel(500);
    lose();
    // At level 500 none of the loss events is logged.
    EXPECT_TRUE(loggedEvents("a_lose_").empty());
}

TEST_F(LevelLostTest, GoingHomeAsksForAnAdvertAndLeavesOnce) {
    for (int entry : {LayerLose::kEntryHome, qb::PopupLayer::kEntryClose}) {
        harness_.scene()->removeAllChildren();
        harness_.bridge().clear();
        harness_.audio().clear();
        qb::LevelConfig::setCurrentLevel(30);
        // Starts from a different value, so the later check proves that leaving the screen changed
        // it.
        qb::SceneHome::fromType = qb::kEnterFromLaunch;
        int* home = countPosts("go_to_level");
        LayerLose* screen = lose();
        harness_.step(0.5);
        harness_.tap(screen->getPanelChild(entry));
        // The second press comes before the delayed departure and must be ignored, which the
        // single post, advert request and sound confirm.
        harness_.tap(screen->getPanelChild(entry));
        EXPECT_EQ(*home, 0);
        harness_.step(0.4);
        EXPECT_EQ(*home, 1) << "1/3 s after the press, once";
        EXPECT_EQ(countMessages(qb::kMessageInterstitial), 1);
        EXPECT_EQ(qb::SceneHome::fromType, qb::kEnterFromLevelLeft);
        EXPECT_EQ(countSound("itemtaped"), 1);
    }
}

TEST_F(LevelLostTest, RetryOpensThePreLevelPopupInTheLevelOnce) {
    qb::LevelConfig::setCurrentLevel(30);
    LayerLose* screen = lose();
    harness_.step(0.5);
    harness_.tap(screen->getPanelChild(LayerLose::kEntryRetry));
    harness_.tap(screen->getPanelChild(LayerLose::kEntryRetry));
    // No time has been stepped since the press, so the request cannot be waiting for the screen to
    // close.
    EXPECT_EQ(countMessages(qb::kMessageInterstitial), 1) << "asked at once";
    int popups = 0;
    qb::LayerPlayLevel* popup = nullptr;
    // Walks all children instead of looking up the name, since a lookup would hide a second popup
    // opened by the second press.
    for (eng::Node* node : harness_.scene()->getChildren()) {
        if (node->getName() != qb::getNameTableEntry(qb::LayerPlayLevel::kNameEntry)) continue;
        ++popups;
        popup = dynamic_cast<qb::LayerPlayLevel*>(node);
    }
    ASSERT_EQ(popups, 1);
    EXPECT_TRUE(popup->isOpenedInLevelScene());
    harness_.step(0.4);
    EXPECT_EQ(harness_.scene()->getChildByName(LayerLose::kName), nullptr);
    EXPECT_EQ(LayerLives::getLives(), LayerLives::kMaxLives - 1) << "retry gives no life back";
}

}  // namespace
