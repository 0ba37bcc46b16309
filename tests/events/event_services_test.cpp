/*
 * Checks the stored state behind the timed events: how long an event has left, how its tickets,
 * dice or stars are counted, and how level counters and win panels pay into it. A test builds a
 * Harness first, writes end times and counts straight into the key-value store under the keys the
 * layers read, then calls the layers' static methods and compares the answers. Tickets gathered in
 * a level wait in static counters until creating a win panel banks them, so the counters are set
 * before the panel. Time moves through the harness: advanceClock for the game clock, step for
 * running the scene.
 */
#include <gtest/gtest.h>

#include "board/level_config.h"
#include "core/game_clock.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/scene.h"
#include "eng/ui/text.h"
#include "events/boards/layer_dream_dash.h"
#include "events/boards/layer_dream_dash_win.h"
#include "events/boards/layer_monopoly.h"
#include "events/boards/layer_monopoly_win.h"
#include "events/boards/layer_piggy_bank.h"
#include "events/boards/layer_shell_tower.h"
#include "events/boards/layer_tournament.h"
#include "events/passes/layer_monthly_pass.h"
#include "events/wheels/layer_jackpot.h"
#include "events/wheels/layer_jackpot_win.h"
#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/layer_magic_pair_win_progress.h"
#include "events/wheels/layer_mini_cup.h"
#include "events/wheels/layer_sale_treasure_express.h"
#include "events/wheels/layer_treasure_express_win_progress.h"
#include "events/wheels/layer_wish_wheel.h"
#include "events/wheels/node_magic_pair_ticket.h"
#include "events/wheels/node_treasure_express_ticket.h"
#include "formats/name_table.h"
#include "harness.h"

namespace {

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

// One table drives nine event layers through the same rule: the time left is the stored end minus
// the game clock, and -1 stands for a result outside 1 to the event's full window. The windows are
// 432000 seconds (5 days), 259200 (3 days) and 172800 (2 days).
TEST(EventWindows, TimeLeftFollowsTheStoredEndTime) {
    qbtest::Harness harness;
    struct Event {
        const char* key;
        int window;
        int (*timeLeft)();
    };
    // The keys differ in spelling (endTime, endtime) and must match the layers' own strings
    // exactly; a mistyped key would leave the layer with no end time and a reading of -1.
    const Event events[] = {
        {"monopoly_endTime", 432000, &qb::LayerMonopoly::getTimeLeft},
        {"dream_endTime", 432000, &qb::LayerDreamDash::getTimeLeft},
        {"shell_endTime", 259200, &qb::LayerShellTower::getTimeLeft},
        {"tournament_endtime", 172800, &qb::LayerTournament::getTimeLeft},
        {"jackpot_endTime", 172800, &qb::LayerJackpot::getTimeLeft},
        {"magicpair_run_endtime", 172800, &qb::LayerMagicPair::getTimeLeft},
        {"wish_wheel_endtime", 172800, &qb::LayerWishWheel::getTimeLeft},
        {"treasure_express_endtime", 172800, &qb::LayerSaleTreasureExpress::getTimeLeft},
        {"monkey_run_endtime", 172800, &qb::LayerMiniCup::getTimeLeft},
    };
    for (const Event& e : events) {
        EXPECT_EQ(e.timeLeft(), -1) << e.key << " never started";
        // Read anew for each row, because the row before moved the clock on by 100 seconds.
        const int now = qb::getGameSeconds();
        struct Case {
            int offset, left;
        };
        // Both edges are tried. With a window of 172800, an end 172800 seconds ahead reads 172800,
        // one second more reads -1, and an end at this very second already counts as over.
        for (const Case c :
             {Case{1, 1}, Case{e.window, e.window}, Case{e.window + 1, -1}, Case{0, -1}, Case{-50, -1}}) {
            store().setDoubleForKey(e.key, now + c.offset);
            EXPECT_EQ(e.timeLeft(), c.left) << e.key << " ending in " << c.offset;
        }
        qb::setStoredInt(e.key, now + 600);  // a whole number reads the same
        EXPECT_EQ(e.timeLeft(), 600) << e.key;
        harness.advanceClock(100);
        EXPECT_EQ(e.timeLeft(), 500) << e.key << " counts down on the clock";
    }
}

TEST(EventCounts, DefaultsFloorsAndReadCaps) {
    qbtest::Harness harness;
    // Nothing is stored yet, so 3 is the default. Taking 5 from it would give -2, and the count
    // stops at 0 instead.
    EXPECT_EQ(qb::LayerMonopoly::getDice(), 3);
    qb::LayerMonopoly::addDice(-5);
    EXPECT_EQ(qb::LayerMonopoly::getDice(), 0);

    int dicePosts = 0;
    // The RefPtr keeps this parentless node alive for the test. The callback holds a reference to
    // a local counter, so the observer has to be removed before the function returns.
    eng::RefPtr<eng::Node> observer(eng::Node::create());
    eng::NotificationCenter::getInstance()->addObserver(observer.get(), qb::LayerDreamDash::kDiceChanged,
                                                        [&] { ++dicePosts; });
    qb::LayerDreamDash::addDice(-10);
    EXPECT_EQ(qb::LayerDreamDash::getDice(), 0);
    qb::LayerDreamDash::addDice(4);
    EXPECT_EQ(qb::LayerDreamDash::getDice(), 4);
    // Two calls give two posts, and the one that ended on the floor of 0 counts too.
    EXPECT_EQ(dicePosts, 2);
    eng::NotificationCenter::getInstance()->removeAllObservers(observer.get());

    // The shell tower starts at its cap, so a gain of 3 cannot show. Storing 4 first leaves room,
    // and 4 + 1 reads 5.
    EXPECT_EQ(qb::LayerShellTower::getTickets(), 10);
    qb::LayerShellTower::addTickets(3);
    EXPECT_EQ(qb::LayerShellTower::getTickets(), 10) << "read capped at 10";
    qb::setStoredInt("shell_ticket", 4);
    qb::LayerShellTower::addTickets(1);
    EXPECT_EQ(qb::LayerShellTower::getTickets(), 5);

    // The jackpot meter reads at most 5 of the 7 tickets added. Balls are a separate count, kept
    // under dropFreeCount and starting from 0.
    qb::LayerJackpot::addTickets(7);
    EXPECT_EQ(qb::LayerJackpot::getTickets(), 5);
    qb::LayerJackpot::addBalls(2);
    EXPECT_EQ(qb::getStoredInt("dropFreeCount", 0), 2);

    qb::setStoredInt("wwt", -4);
    EXPECT_EQ(qb::LayerWishWheel::getTickets(), 0) << "a negative count reads as 0";
    qb::LayerSaleTreasureExpress::reset();
    EXPECT_EQ(qb::LayerSaleTreasureExpress::getTickets(), 10) << "a new event's trip record";
    // The ticket count is the first field of the record, whose fields are split by '*'. Spending 3
    // of 10 rewrites that field to 7.
    qb::LayerSaleTreasureExpress::addTickets(-3);
    EXPECT_EQ(qb::LayerSaleTreasureExpress::getTickets(), 7);
    EXPECT_EQ(store().getStringForKey("treasure_express_config"), "7*1*8*0*0*0*0*0*1");
    // The smallest int stands in the count field. It is taken as 0 before the gain is added, so 2
    // tickets come out as 2 and not as a huge negative number.
    store().setStringForKey("treasure_express_config", "-2147483648*1*8*0*0*0*0*0*0");
    qb::LayerSaleTreasureExpress::addTickets(2);
    EXPECT_EQ(qb::LayerSaleTreasureExpress::getTickets(), 2) << "a damaged negative count swallows nothing";
    // The record may also be shorter, with five fields. Its count is the largest int, where a
    // plain + 1 would overflow.
    store().setStringForKey("treasure_express_config", "2147483647*0*0*0*0");
    qb::LayerSaleTreasureExpress::addTickets(1);
    EXPECT_EQ(qb::LayerSaleTreasureExpress::getTickets(), 2147483647) << "the count stops at the int limit";
}

TEST(EventCounts, TournamentStarsOnlyWhileTheRaceRuns) {
    qbtest::Harness harness;
    // No end time is stored, so these 3 stars are dropped rather than kept for later: once the
    // race runs, the total is 3 + 2 = 5, not 8.
    qb::LayerTournament::addUserStars(3);
    EXPECT_EQ(qb::LayerTournament::getUserStars(), 0);
    store().setDoubleForKey("tournament_endtime", qb::getGameSeconds() + 3600);
    qb::LayerTournament::addUserStars(3);
    qb::LayerTournament::addUserStars(2);
    EXPECT_EQ(qb::LayerTournament::getUserStars(), 5);
}

// getTimeLeft does more than read: from level 25 on it also starts a new cycle of 518400 seconds
// (6 days) when none is valid, which stores a fresh end time and clears the savings and the bought
// flag.
TEST(PiggyBank, CycleOfSavingAndRest) {
    qbtest::Harness harness;
    qb::LevelConfig::setCurrentLevel(24);
    EXPECT_EQ(qb::LayerPiggyBank::getTimeLeft(), -1);
    EXPECT_FALSE(store().hasKey("piggy_endtime")) << "nothing written below level 25";

    qb::LevelConfig::setCurrentLevel(25);
    // Leftovers of an earlier cycle, planted so that the clearing at the start of the new one can
    // be seen.
    qb::setStoredInt("piggy_coins", 777);
    qb::setStoredInt("piggy_buy", 1);
    EXPECT_EQ(qb::LayerPiggyBank::getTimeLeft(), 518400) << "the first call starts a cycle";
    EXPECT_EQ(qb::LayerPiggyBank::count(), 0);
    EXPECT_FALSE(qb::LayerPiggyBank::isBought());
    harness.advanceClock(1000);
    EXPECT_EQ(qb::LayerPiggyBank::getTimeLeft(), 517400);

    const int now = qb::getGameSeconds();
    // After the end comes a rest. 100 seconds past the end still reads -1, while 518400 seconds
    // past it, as long as the cycle itself, the next call starts a new cycle.
    store().setDoubleForKey("piggy_endtime", now - 100);
    EXPECT_EQ(qb::LayerPiggyBank::getTimeLeft(), -1) << "resting";
    store().setDoubleForKey("piggy_endtime", now - 518400);
    EXPECT_EQ(qb::LayerPiggyBank::getTimeLeft(), 518400) << "the rest is over";
    store().setDoubleForKey("piggy_endtime", now + 600000);
    EXPECT_EQ(qb::LayerPiggyBank::getTimeLeft(), 518400) << "an end too far ahead starts anew";

    // The savings read at most 65000, whatever larger number is stored.
    qb::setStoredInt("piggy_coins", 66500);
    EXPECT_EQ(qb::LayerPiggyBank::count(), 65000);
}

TEST(MonthlyPass, OpensAboveLevel66) {
    qbtest::Harness harness;
    qb::LevelConfig::setCurrentLevel(66);
    EXPECT_FALSE(qb::LayerMonthlyPass::isUnlocked());
    // The counter checks the lock itself, so a level finished at 66 leaves no trace and the first
    // one at 67 counts as 1.
    qb::LayerMonthlyPass::addFinishedLevel();
    EXPECT_EQ(qb::getStoredInt("monthly_finished_level", 0), 0);
    qb::LevelConfig::setCurrentLevel(67);
    EXPECT_TRUE(qb::LayerMonthlyPass::isUnlocked());
    qb::LayerMonthlyPass::addFinishedLevel();
    EXPECT_EQ(qb::getStoredInt("monthly_finished_level", 0), 1);
}

TEST(TicketCounters, ShownWhileTheEventRunsAndCountingTheLevel) {
    qbtest::Harness harness;
    eng::Node* hud = eng::Node::create();
    harness.scene()->addChild(hud);
    // A HUD node shaped as the counter's layout: a holder (name-table entry 965) with its "Text".
    eng::Node* hudNode = eng::Node::create();
    eng::Node* holder = eng::Node::create();
    holder->setName(qb::getNameTableEntry(965));
    eng::ui::Text* label = eng::ui::Text::create("", "since/DEFAULTall_west.ttf", 20);
    label->setName("Text");
    holder->addChild(label);
    hudNode->addChild(holder);
    hud->addChild(hudNode);

    // The count is static and outlives a counter node. A stale 9 shows that attaching a new
    // counter begins the level at 0.
    qb::NodeMagicPairTicket::count = 9;
    qb::NodeMagicPairTicket* counter = qb::NodeMagicPairTicket::create();
    counter->attachTo(hudNode, hud);
    EXPECT_FALSE(hudNode->isVisible()) << "the event does not run";
    EXPECT_EQ(counter->getParent(), hud);
    EXPECT_EQ(qb::NodeMagicPairTicket::count, 0);
    EXPECT_EQ(label->getString(), "x0");

    store().setDoubleForKey("magicpair_run_endtime", qb::getGameSeconds() + 100);
    // A second counter takes over the same HUD node, now with the event running, and shows the
    // node that the first one hid.
    qb::NodeMagicPairTicket* running = qb::NodeMagicPairTicket::create();
    running->attachTo(hudNode, hud);
    EXPECT_TRUE(hudNode->isVisible());
    // The tickets fly to the counter node wherever the HUD placed it, not to the HUD's corner.
    hudNode->setPosition(eng::Vec2(500, 900));
    // The HUD already holds the layout node and both counters, so the new nodes are measured
    // against this size.
    const size_t shown = hud->getChildren().size();
    running->flyTickets(eng::Vec2(100, 100), 3);
    running->flyTickets(eng::Vec2(100, 100), 2);
    ASSERT_EQ(hud->getChildren().size(), shown + 4) << "each flight: a ticket and its trail";
    // The newest child belongs to the second flight. The pointer is not retained, so the position
    // is read while that flight is still under way.
    eng::Node* ticket = hud->getChildren().back();
    EXPECT_EQ(qb::NodeMagicPairTicket::count, 5) << "counted at once";
    EXPECT_EQ(label->getString(), "x0") << "shown when the tickets arrive";
    harness.step(0.48);
    EXPECT_LT(ticket->getPosition().distance(eng::Vec2(500, 900)), 80)
        << ticket->getPositionX() << " " << ticket->getPositionY();
    // By 1.08 seconds both flights have landed and the label has caught up with the count, 3 + 2 =
    // 5.
    harness.step(0.6);
    EXPECT_EQ(label->getString(), "x5");

    // The level-won panel credits what the level collected.
    const int before = qb::LayerMagicPair::getTickets();
    // Creating the panel is what banks the tickets; it need not be added to a scene.
    qb::LayerMagicPairWinProgress::create();
    EXPECT_EQ(qb::LayerMagicPair::getTickets(), before + 5);
    // Cleared because the static count would otherwise carry over into later tests.
    qb::NodeMagicPairTicket::count = 0;
}

TEST(WinPanels, CreditAndShowTheEventsProgress) {
    qbtest::Harness harness;
    qb::setStoredInt("monopoly_ticket", 10);
    // The panel gets its 3 tickets as an argument, and 10 + 3 = 13 is already stored when create
    // returns.
    eng::RefPtr<qb::LayerMonopolyWin> monopoly(qb::LayerMonopolyWin::create(3));
    EXPECT_EQ(qb::LayerMonopoly::getTickets(), 13);

    qb::setStoredInt("dream_ticket", 11);
    qb::LayerDreamDashWin::startCount = 2;
    // The dream dash draws its own ticket bar (its tests read it); here only the banking counts.
    ASSERT_NE(qb::LayerDreamDashWin::create(), nullptr);
    EXPECT_EQ(qb::LayerDreamDash::getTickets(), 13);

    // The express banks its static count on top of what is held: 10 after the reset, less 2, plus
    // 4 makes 12, so the starting 10 is not a cap here.
    qb::NodeTreasureExpressTicket::count = 4;
    qb::LayerSaleTreasureExpress::reset();
    qb::LayerSaleTreasureExpress::addTickets(-2);  // 8 held
    // The express draws its own ticket bar (its tests read it); here only the banking counts.
    ASSERT_NE(qb::LayerTreasureExpressWinProgress::create(), nullptr);
    EXPECT_EQ(qb::LayerSaleTreasureExpress::getTickets(), 12);
    qb::NodeTreasureExpressTicket::count = 0;
}

// The 3 tickets already include the newest one, so the meter starts at 3 - 1 = 2 and animates the
// last ticket in. The fill grows by elapsed time over 2 seconds, so 0.5 seconds gives 0.25 and a
// bar of 2.25 / 5 = 45 percent.
TEST(JackpotWin, FillsTheLastTicketOverTwoSeconds) {
    qbtest::Harness harness;
    qb::LayerJackpot::addTickets(3);
    qb::LayerJackpotWin* panel = qb::LayerJackpotWin::create();
    harness.scene()->addChild(panel);
    EXPECT_FLOAT_EQ(panel->meterValue(), 2.0f);
    panel->update(0.0f);
    EXPECT_FLOAT_EQ(panel->fill(), 0.0f) << "0 only redraws";
    panel->update(0.5f);
    EXPECT_FLOAT_EQ(panel->fill(), 0.25f);
    EXPECT_FLOAT_EQ(panel->barPercent(), 2.25f / 5 * 100);
    // Together with the earlier half second this runs well past 2 seconds, which shows that the
    // fill stops at 1 and does not overshoot.
    harness.step(3.0);
    EXPECT_FLOAT_EQ(panel->fill(), 1.0f);
    EXPECT_FLOAT_EQ(panel->meterValue(), 3.0f);
    auto* meter = dynamic_cast<eng::Label*>(panel->getChildByName("Meter"));
    ASSERT_TRUE(meter);
    EXPECT_EQ(meter->getString(), "3/5");
}

}  // namespace
