/*
 * Checks the screen shown after a won level: what it pays, counts and logs, which event panels it
 * stacks, and where Continue leads. A test sets the stored state first, then calls win(), which
 * fixes level and score before the screen is built, and then reads the results. Coins, villa stars
 * and counters are booked while the screen opens, so they are read without a step; the panel, the
 * stars and the jackpot ball follow the harness clock. A scene takes one such screen at a time,
 * which is why loops empty the scene before the next win().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/ui/text.h"
#include "events/boards/layer_dream_dash.h"
#include "events/boards/layer_shell_tower.h"
#include "events/boards/layer_tournament.h"
#include "events/passes/layer_monthly_pass.h"
#include "events/wheels/layer_jackpot.h"
#include "home/item_level_chest_icon.h"
#include "home/item_star_chest_icon.h"
#include "home/villa/game_villa_layer.h"
#include "level/layer_win.h"
#include "level_screens_fixture.h"

namespace {

using qb::LayerWin;

std::string textOf(eng::Node* node) {
    auto* text = dynamic_cast<eng::ui::Text*>(node);
    return text ? text->getString() : "<none>";
}

TEST(LevelCoins, FollowTheLevelAndThePerkInSinglePrecision) {
    struct Case {
        int level, perk, coins;
    };
    // The cases without a perk fit 100 + 10 * (level / 95) in whole numbers: 94 still pays 100, 95
    // pays 110, and 2080 / 95 is 21, so 310. The perk adds its percent on top and the fraction is
    // dropped: level 95 with perk 5 is 115.5, paid as 115.
    const Case cases[] = {
        {1, 0, 100},
        {94, 0, 100},
        {95, 0, 110},
        {189, 0, 110},
        {190, 0, 120},
        {2080, 0, 310},
        // 1.05f x 100 is 104.99998: truncated, five of the perk pay 104.
        {1, 5, 104},
        {1, 50, 150},
        {1, 100, 200},
        {95, 5, 115},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayerWin::levelCoins(c.level, c.perk), c.coins)
            << "level " << c.level << ", perk " << c.perk;
    }
}

class LevelWonTest : public leveltest::LevelScreenTest {
  protected:
    // A won level `level` with the given score; the screen is shown on the running scene.
    LayerWin* win(int level, int score) {
        // Level and score have to be in place before showOn, because the screen takes its stars,
        // pays and logs while it opens.
        qb::LevelConfig::setCurrentLevel(level);
        qb::ItemStarMeter::score = score;
        qb::ItemStarMeter::starsCount = 0;  // a new level's meter starts from none
        LayerWin* screen = LayerWin::showOn(harness_.scene());
        // GoogleTest allows ASSERT only in functions that return void, so a null screen is
        // reported here and the function still returns.
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // The result panel hangs below one of the screen's children, so each child is tried with the
    // same path. Gives null when none of them holds the card.
    eng::Node* card(LayerWin* screen) {
        eng::Node* result = nullptr;
        for (eng::Node* child : screen->getChildren()) {
            if (auto* node = harness_.find(child, "LayerWinResult/Panel_Frame/Panel_Content")) result = node;
        }
        return result;
    }
    eng::Node* continueButton(LayerWin* screen) { return harness_.find(card(screen), "Button_Large"); }
    // The result panel, and with it Continue, shows 2.0833 s after the rewards.
    void waitForPanel() { harness_.step(2.2); }
};

// Like every other popup, the won screen carries the title banner with its title.
TEST_F(LevelWonTest, TheResultPanelHasTheTitleBanner) {
    LayerWin* screen = win(3, 2500);
    eng::Node* title = qb::textChild(harness_.find(card(screen), "Node_Title"));
    ASSERT_NE(title, nullptr);
    // The expected title is looked up by its string id, so the test does not depend on the
    // wording.
    EXPECT_EQ(static_cast<eng::ui::Text*>(title)->getString(), qb::getStringById(84));
    EXPECT_NE(harness_.find(card(screen), "Node_TitleBack"), nullptr);
}

TEST_F(LevelWonTest, PaysTheLevelAndCountsTheWinOnce) {
    qb::setStoredInt("level_play_times", 3);
    // These coins were already paid while the level ran. They count in the total the card shows,
    // but must not be paid a second time.
    qb::BubbleBoardLayer::streakCoinsCount = 40;
    qb::GameVillaLayer::setStarNum(10);
    const int coins = qb::ItemCoins::count();
    startEvent("tournament_endtime");

    // Level 120 pays 100 + 10 * (120 / 95) = 110, and 2500 points earn two stars.
    LayerWin* screen = win(120, 2500);
    EXPECT_EQ(screen->getStars(), 2);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 110) << "the pops' 40 coins were paid during play";
    EXPECT_EQ(qb::GameVillaLayer::getStarNum(), 12);
    EXPECT_EQ(qb::ItemLevelChestIcon::count(), 1);
    EXPECT_EQ(qb::ItemStarChestIcon::count(), 2) << "stored with the villa's stars, before any flight";
    EXPECT_EQ(qb::LayerTournament::getUserStars(), 2);
    EXPECT_EQ(qb::getStoredInt("monthly_finished_level", 0), 1);
    // The default of -1 tells a missing key from one that was reset: only a stored 0 passes.
    EXPECT_EQ(qb::getStoredInt("level_play_times", -1), 0);

    eng::Node* block = harness_.find(card(screen), "Panel_Block");
    EXPECT_EQ(textOf(harness_.find(block, "Node_LevelCoins/Text")), "110");
    EXPECT_EQ(textOf(harness_.find(block, "Node_StreakText/Text")), "40");
    // The shown total is 110 + 40 = 150, although this screen added just 110 to the purse.
    EXPECT_EQ(textOf(harness_.find(block, "Text_Total")), "150");

    // A second grant, or a second screen on the same root, changes nothing.
    screen->grantWinRewards();
    EXPECT_EQ(LayerWin::showOn(harness_.scene()), nullptr);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 110);
    EXPECT_EQ(qb::GameVillaLayer::getStarNum(), 12);
    EXPECT_EQ(qb::ItemStarChestIcon::count(), 2);
}

TEST_F(LevelWonTest, RevealsTheStarsAfterThePanelOpens) {
    LayerWin* screen = win(3, 3200);
    eng::Node* cardNode = card(screen);
    ASSERT_NE(cardNode, nullptr);
    EXPECT_NE(cardNode->getChildByName(LayerWin::kLightName), nullptr) << "three stars light the card";
    auto star = [&](int n) {
        return harness_.find(cardNode, "Node_WinStar" + std::to_string(n) + "/Image_Star");
    };
    // The three steps end at 2.0, 2.6 and 3.7 s. At 2.0 the panel is still closed; the first star
    // is due at 2.5833 and the third at 3.5833, so each check falls shortly before or after its
    // moment.
    harness_.step(2.0);
    EXPECT_FALSE(star(1)->isVisible());
    harness_.step(0.6);  // 2.0833 + 0.5
    EXPECT_TRUE(star(1)->isVisible());
    EXPECT_FALSE(star(3)->isVisible());
    harness_.step(1.1);  // the third at 2.0833 + 1.5
    EXPECT_TRUE(star(3)->isVisible());
    // One sound accompanies the whole reveal, not one for each of the three stars.
    EXPECT_EQ(countSound("yk_man_app"), 1);
}

TEST_F(LevelWonTest, NoStarNoVillaStarButThePanelStillOpens) {
    qb::GameVillaLayer::setStarNum(4);
    LayerWin* screen = win(3, 10);
    EXPECT_EQ(screen->getStars(), 0);
    EXPECT_EQ(qb::GameVillaLayer::getStarNum(), 4);
    // The card itself is Panel_Content; what stays hidden until the opening is Panel_Frame around
    // it, so visibility is asked of the parent.
    eng::Node* frame = card(screen)->getParent();
    harness_.step(1.0);
    EXPECT_FALSE(frame->isVisible());
    harness_.step(1.2);
    EXPECT_TRUE(frame->isVisible()) << "the result panel opens after 2.0833 s";
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(
            harness_.find(card(screen), "Node_WinStar" + std::to_string(n) + "/Image_Star")->isVisible());
    }
}

// Level 30 pays 100 and the streak adds 40, which makes a total of 140. The bonus pays that total
// once more, so the purse grows by 100 + 140 = 240 at once, while the text climbs to 280. The
// flight is for show: waiting for it or cutting it short with Continue must leave the same sum.
TEST_F(LevelWonTest, TimedBonusPaysTheTotalTwiceEvenWhenContinueComesFirst) {
    // The counter runs over both passes. Continue is tapped in the second one only, hence the
    // single post expected at the end.
    int* goHome = countPosts("go_to_level");
    for (bool waitForFlight : {true, false}) {
        harness_.scene()->removeAllChildren();
        qb::Inventory::addUnlimitedTime(qb::kItemLevelCoinsBonus, 3600);
        qb::BubbleBoardLayer::streakCoinsCount = 40;
        const int coins = qb::ItemCoins::count();
        LayerWin* screen = win(30, 1500);
        EXPECT_EQ(qb::ItemCoins::count(), coins + 100 + 140) << "level coins, then the total once more";
        if (waitForFlight) {
            harness_.step(5.0);
            EXPECT_EQ(textOf(harness_.find(card(screen), "Panel_Block/Text_Total")), "280");
        } else {
            waitForPanel();  // Continue before the first star's flight starts
            harness_.tap(continueButton(screen));
            // Time for a late payment to show itself, so that the check below would catch the
            // total being paid again after Continue.
            harness_.step(3.0);
        }
        EXPECT_EQ(qb::ItemCoins::count(), coins + 240)
            << (waitForFlight ? "after the flight" : "after Continue");
    }
    EXPECT_EQ(*goHome, 1);
}

TEST_F(LevelWonTest, TimedBonusNeedsAStar) {
    qb::Inventory::addUnlimitedTime(qb::kItemLevelCoinsBonus, 3600);
    const int coins = qb::ItemCoins::count();
    // Ten points earn no star, so the running bonus adds nothing and the 100 level coins are all
    // that is paid, even after the 5 s in which a flight would have ended.
    win(30, 10);
    harness_.step(5.0);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 100);
}

TEST_F(LevelWonTest, LogsTheWinWithTheLevelsSuffixAndParameters) {
    qb::setStoredInt("level_play_times", 3);
    qb::WonShotsRecord::shotsLeft = 7;
    // Moving the start back makes the level look 1300 s long, which is logged as 2.
    qb::BubbleBoardLayer::startTime = qb::getGameSeconds() - 1300;
    win(499, 2500);
    // The whole list is compared, so the order of the events counts too. The play count is logged
    // as 3, its value before the win resets it to 0.
    EXPECT_EQ(loggedEvents("a_win_"), (std::vector<std::string>{
                                          "a_win_left_bubbles9 499@7",
                                          "a_win_stars9 499@2",
                                          "a_win_score9 499@2",
                                          "a_win_play_times9 499@3",
                                          "a_win_play_how_long9 499@2",
                                      }));

    // Both must go before the next win: old messages would mix with the new ones, and the old
    // screen would keep showOn from opening another.
    harness_.bridge().clear();
    harness_.scene()->removeAllChildren();
    win(5, 0);
    // A low level is padded to three digits, so 5 is logged as 005.
    EXPECT_EQ(loggedEvents("a_win_stars"), std::vector<std::string>{"a_win_stars0 005@0"});

    harness_.bridge().clear();
    harness_.scene()->removeAllChildren();
    qb::setStoredInt("level_play_times", 2);
    win(500, 0);
    EXPECT_TRUE(loggedEvents("a_win_").empty());
    // Level 500 logs nothing, yet the play count is reset all the same.
    EXPECT_EQ(qb::getStoredInt("level_play_times", -1), 0);
}

// The nine events in their fixed order; each is started through its key.
struct EventPanel {
    // Null where no key starts the event, so the loop that starts them has to skip it.
    const char* endKey;
    const char* panelName;
};
// The order here is the expected order on the screen: an entry's index is its place in the stack.
const EventPanel kEvents[] = {
    {"shell_endTime", "PanelShell"},
    {"jackpot_endTime", "PanelJackpot"},
    {"monopoly_endTime", "PanelMonopoly"},
    {nullptr, "PanelMerge"},  // runs by itself from level 23
    {"magicpair_run_endtime", "PanelMagicPair"},
    {"monkey_run_endtime", "PanelMiniCup"},
    {"dream_endTime", "PanelDreamDash"},
    {"wish_wheel_endtime", "PanelWishWheel"},
    {"treasure_express_endtime", "PanelTreasureExpress"},
};

TEST_F(LevelWonTest, StacksThePanelOfEveryRunningEventInOrder) {
    for (bool tall : {false, true}) {
        harness_.scene()->removeAllChildren();
        qb::setTallScreen(tall);
        // Adding the negative of the count empties the tickets. A win adds one, and at 10 the
        // shell panel would stay away and move all the panels below it up.
        qb::LayerShellTower::addTickets(-qb::LayerShellTower::getTickets());
        for (const EventPanel& event : kEvents) {
            if (event.endKey) startEvent(event.endKey);
        }
        // Level 30 lies above 23, so the merge panel joins without being started.
        LayerWin* screen = win(30, 2500);
        // Each panel sits 110 below the one before: on a tall screen the first is at 1361 and the
        // ninth at 1361 - 880 = 481.
        const float top = tall ? 1361 : 1201;
        for (int k = 0; k < 9; ++k) {
            eng::Node* panel = screen->getChildByName(kEvents[k].panelName);
            ASSERT_NE(panel, nullptr) << kEvents[k].panelName;
            EXPECT_FLOAT_EQ(panel->getPositionX(), 360);
            EXPECT_FLOAT_EQ(panel->getPositionY(), top - 110 * k) << kEvents[k].panelName;
            EXPECT_EQ(panel->getLocalZOrder(), LayerWin::kPanelZOrder);
        }
    }
}

TEST_F(LevelWonTest, PanelsFollowOnlyTheEventsShown) {
    startEvent("jackpot_endTime");
    startEvent("wish_wheel_endtime");
    LayerWin* screen = win(3, 2500);
    EXPECT_FLOAT_EQ(screen->getChildByName("PanelJackpot")->getPositionY(), 1201);
    // The wheel comes eighth in the full list but second among the events running here, so it
    // stands at 1201 - 110 = 1091 with no gap above it.
    EXPECT_FLOAT_EQ(screen->getChildByName("PanelWishWheel")->getPositionY(), 1091);
    for (const char* absent : {"PanelShell", "PanelMonopoly", "PanelMerge", "PanelDreamDash"}) {
        EXPECT_EQ(screen->getChildByName(absent), nullptr) << absent;
    }
}

TEST_F(LevelWonTest, ShellAndDreamDashStopAtTheirTicketCaps) {
    struct Case {
        int shellTickets, dreamTickets;
        bool shellPanel, dreamPanel;
    };
    // The caps are 10 and 12, tried once exactly at the cap and once just below it.
    for (const Case& c : {Case{10, 12, false, false}, Case{9, 11, true, true}}) {
        harness_.scene()->removeAllChildren();
        startEvent("shell_endTime");
        startEvent("dream_endTime");
        qb::setStoredInt("shell_ticket", c.shellTickets);
        qb::setStoredInt("dream_ticket", c.dreamTickets);
        LayerWin* screen = win(3, 2500);
        EXPECT_EQ(screen->getChildByName("PanelShell") != nullptr, c.shellPanel);
        EXPECT_EQ(screen->getChildByName("PanelDreamDash") != nullptr, c.dreamPanel);
        EXPECT_EQ(qb::getStoredInt("shell_ticket", -1), c.shellTickets + (c.shellPanel ? 1 : 0));
        // The cap is compared before the tickets are added, so 11 becomes 13 and may pass 12.
        EXPECT_EQ(qb::LayerDreamDash::getTickets(), c.dreamPanel ? c.dreamTickets + 2 : c.dreamTickets);
    }
}

TEST_F(LevelWonTest, AFullJackpotMeterTurnsIntoABall) {
    startEvent("shell_endTime");
    startEvent("jackpot_endTime");
    // Without tickets the shell panel is sure to show, which puts the jackpot panel second; the
    // moment checked below is the one for that place.
    qb::setStoredInt("shell_ticket", 0);
    qb::setStoredInt("jackpot_ticket", 4);
    const int balls = qb::LayerJackpot::getBalls();
    win(3, 2500);  // the jackpot panel is the second: k = 1
    EXPECT_EQ(qb::LayerJackpot::getTickets(), 5);
    // The ball is due after 0.4 + 0.7833 + 0.9 = 2.0833 s. This step stops 0.05 s short of it and
    // the next one ends 0.05 s past it. The fifth ticket is booked at once; only its exchange for
    // a ball waits.
    harness_.step(2 * 0.2 + 47.0 / 60 + 0.9 - 0.05);
    EXPECT_EQ(qb::LayerJackpot::getBalls(), balls);
    harness_.step(0.1);
    EXPECT_EQ(qb::LayerJackpot::getBalls(), balls + 1);
    EXPECT_EQ(qb::LayerJackpot::getTickets(), 0);
}

TEST_F(LevelWonTest, ContinueAdvancesOnceAndAsksForAdvertsByItsRhythm) {
    int* goHome = countPosts("go_to_level");
    // New level after each Continue, and whether the interstitial reaches the host.
    struct Case {
        int level;
        bool interstitial;
    };
    // The level given is the one just won. Continue turns 19 into 20 and asks for an advert, and
    // turns 20 into 21 and does not.
    const Case cases[] = {{19, true}, {20, false}, {21, true}, {49, true}, {50, true}, {5, false}};
    for (const Case& c : cases) {
        harness_.scene()->removeAllChildren();
        harness_.bridge().clear();
        LayerWin* screen = win(c.level, 2500);
        waitForPanel();
        harness_.tap(continueButton(screen));
        // The second tap must neither advance the level again nor post or ask a second time.
        harness_.tap(continueButton(screen));
        EXPECT_EQ(qb::LevelConfig::level(), c.level + 1);
        EXPECT_EQ(countMessages(qb::kMessageInterstitial), c.interstitial ? 1 : 0) << "level " << c.level;
    }
    EXPECT_EQ(*goHome, 6) << "one per screen, however often it is tapped";
    EXPECT_EQ(qb::SceneHome::fromType, qb::kEnterFromLevelWon);
    // The count is shared by all the screens, so six screens with two taps each give 6, not 12.
    EXPECT_EQ(LayerWin::continueCount, 6);
}

}  // namespace
