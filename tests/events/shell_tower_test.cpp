/*
 * Drives the shell tower event through its stored state and through its screen. The model tests
 * write floor, ghost floor, tickets and rewards into the store, call LayerShellTower's static
 * methods with scripted draws and clocks, and read the result back through its getters. The screen
 * tests put a tower into a harness scene, press its buttons and step time between presses, since
 * picks, dialogs and the prize flight take time to play. State has to be written after the Harness
 * exists and before the call that reads it. A floor of -1 stands for no climb under way.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/scene.h"
#include "events/boards/layer_shell_tower.h"
#include "events/boards/layer_shell_win.h"
#include "events/event_registry.h"
#include "events/timed_events.h"
#include "harness.h"
#include "killed_child.h"
#include "post_counter.h"

namespace {

using qbtest::PostCounter;

using qb::LayerShellTower;

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

void startEvent(int secondsLeft) {
    store().setDoubleForKey("shell_endTime", qb::getGameSeconds() + secondsLeft);
}

std::function<long()> draws(std::deque<long> values, long rest = 0) {
    auto q = std::make_shared<std::deque<long>>(std::move(values));
    return [q, rest] {
        if (q->empty()) return rest;
        const long v = q->front();
        q->pop_front();
        return v;
    };
}

// The default of -1 for the ghost floor means no catch so far, so the forced rule counts its
// distance from one floor below the first: at floor 4 that is 4 - (-1) = 5.
void climbAt(int floor, int ghostFloor = -1) {
    qb::setStoredInt("shell_floor", floor);
    qb::setStoredInt("ghost_floor", ghostFloor);
}

TEST(ShellTowerModel, WindowTicketsAndStoredValuesReadClamped) {
    qbtest::Harness harness;
    EXPECT_EQ(LayerShellTower::getTickets(), 10) << "a free climb before any event";
    struct Case {
        int left, tickets, shownAgo;
        bool autoShow;
    };
    // The rows sit on the edges of the rule. With no ticket the tower shows at exactly 259200
    // seconds left but not 15 seconds later; with time running it takes the full 10 tickets, 9 are
    // too few. A show 900 seconds ago still blocks the next, 901 no longer does, and 259201
    // seconds left is too early even with 10 tickets.
    for (const Case c : {Case{259200, 0, 0, true}, Case{259185, 0, 0, false}, Case{1000, 10, 0, true},
                         Case{1000, 9, 0, false}, Case{1000, 10, 900, false}, Case{1000, 10, 901, true},
                         Case{259201, 10, 0, false}}) {
        startEvent(c.left);
        qb::setStoredInt("shell_ticket", c.tickets);
        // A shownAgo of 0 is stored as 0, meaning not shown yet, and not as a show at this very
        // second.
        qb::setStoredInt("last_shell_showtime", c.shownAgo ? qb::getGameSeconds() - c.shownAgo : 0);
        EXPECT_EQ(LayerShellTower::canAutoShow(), c.autoShow)
            << c.left << " " << c.tickets << " " << c.shownAgo;
    }
    struct Clamp {
        int tickets, floor, expectTickets, expectFloor;
    };
    // Out-of-range stored values are clamped on reading: tickets to 0..10 and the floor to -1..29,
    // so 14 and 40 read as 10 and 29. The row 7 and 12 checks that values inside the range pass
    // unchanged.
    for (const Clamp c : {Clamp{14, 40, 10, 29}, Clamp{-3, -7, 0, -1}, Clamp{7, 12, 7, 12}}) {
        qb::setStoredInt("shell_ticket", c.tickets);
        qb::setStoredInt("shell_floor", c.floor);
        EXPECT_EQ(LayerShellTower::getTickets(), c.expectTickets);
        EXPECT_EQ(LayerShellTower::shellFloor(), c.expectFloor);
    }
    qb::setStoredInt("shell_ticket", 7);
    EXPECT_EQ(LayerShellTower::startPrice(), 6000);
    qb::setStoredInt("shell_ticket", 10);
    EXPECT_EQ(LayerShellTower::startPrice(), 0);
}

TEST(ShellTowerModel, StartingAClimb) {
    qbtest::Harness harness;
    climbAt(-1);
    qb::setStoredInt("shell_ticket", 10);
    const int coins = qb::ItemCoins::count();
    ASSERT_TRUE(LayerShellTower::startClimb());
    EXPECT_EQ(qb::ItemCoins::count(), coins) << "ten tickets climb free";
    EXPECT_EQ(LayerShellTower::getTickets(), 0);
    EXPECT_EQ(LayerShellTower::shellFloor(), 0);

    climbAt(-1);
    qb::setStoredInt("shell_ticket", 7);
    // Adding the difference sets the purse to exactly 6000, whatever the harness starts with, so
    // the paid start must end at 0.
    qb::ItemCoins::addCoins(6000 - qb::ItemCoins::count());
    ASSERT_TRUE(LayerShellTower::startClimb());
    EXPECT_EQ(qb::ItemCoins::count(), 0);

    // The purse is still empty from the paid start above. A refused start must change nothing: the
    // floor stays -1 and the 7 tickets are kept.
    climbAt(-1);
    qb::setStoredInt("shell_ticket", 7);
    EXPECT_FALSE(LayerShellTower::startClimb()) << "too few coins";
    EXPECT_EQ(LayerShellTower::shellFloor(), -1);
    EXPECT_EQ(LayerShellTower::getTickets(), 7);
}

TEST(ShellTowerModel, GhostPlacement) {
    qbtest::Harness harness;
    struct Case {
        int floor, ghostFloor, picked, clock;
        long draw;  // the forced rule's draw
        // A catch stores the current floor as the new ghost floor; otherwise the old one stays.
        // That makes ghostFloorAfter the test for a catch, beside the shell the ghost sits on.
        int ghost, ghostFloorAfter;
    };
    // By chance the ghost sits on shell clock mod 4. In the first row 2 mod 4 is the pick, so the
    // ghost moves on to shell 3. The forced rule compares floors since the last catch with a
    // threshold raised by the draw: from ghost floor 23, floor 26 is 3 floors on, which reaches a
    // threshold of 2 (draw 0) but not one of 4 (draw 2).
    const Case cases[] = {
        // Floors 0..3 move the ghost off the pick; the forced rule needs 5 floors from -1.
        {0, -1, 2, 2, 0, 3, -1},
        {3, -1, 1, 5, 2, 2, -1},
        {4, -1, 1, 2, 0, 1, 4},   // forced at 4 with a draw of 0 (threshold 5)
        {4, -1, 1, 2, 1, 2, -1},  // threshold 6: not forced; the chance ghost would be shell 2
        {6, 2, 3, 7, 1, 3, 6},    // by chance: clock mod 4 = the pick
        // Two floors after a catch the ghost can't catch by chance.
        {8, 6, 0, 8, 0, 1, 6},
        // At floors 25..29 the forced threshold is 2..4 floors.
        {26, 23, 0, 1, 0, 0, 26},
        {26, 23, 0, 1, 2, 1, 23},
    };
    for (const Case& c : cases) {
        qb::setStoredInt("ghost_floor", c.ghostFloor);
        EXPECT_EQ(LayerShellTower::placeGhost(c.floor, c.picked, draws({c.draw}), c.clock), c.ghost)
            << c.floor;
        EXPECT_EQ(LayerShellTower::getGhostFloor(), c.ghostFloorAfter) << c.floor;
    }
}

TEST(ShellTowerModel, PicksClimbAndSaveTheRewardWithTheFloor) {
    qbtest::Harness harness;
    climbAt(2);
    // Saving empty counts first means the single reward found after the pick can come from that
    // pick alone.
    LayerShellTower::saveRewards({});
    // Contents: per shell a kind draw and a booster draw (no booster at clock mod 10 >= 5), then
    // the forced rule's draw (2: not forced). Clock 7: chance ghost on shell 3.
    const auto pick = LayerShellTower::pickShell(0, draws({4, 99, 0, 99, 5, 99, 6, 99, 2}), 7);
    EXPECT_FALSE(pick.caught);
    EXPECT_EQ(pick.contents[0], 4);
    // 7 mod 4 = 3 puts the ghost on shell 3, where it is shown in place of the kind 6 drawn for
    // that shell. The pick was shell 0, so the climb goes on with its kind 4.
    EXPECT_EQ(pick.contents[3], LayerShellTower::kGhost);
    EXPECT_EQ(LayerShellTower::shellFloor(), 3);
    LayerShellTower::Counts counts = LayerShellTower::loadRewards();
    EXPECT_EQ(counts[4], 1);

    // Caught: the floor stays and nothing is counted.
    climbAt(10, -1);
    // Floor 10 is 11 floors from a ghost floor of -1, well past the threshold of 5 that a draw of
    // 0 gives. The empty list makes every draw 0.
    const auto caught = LayerShellTower::pickShell(1, draws({}, 0), 5);
    EXPECT_TRUE(caught.caught);
    EXPECT_EQ(LayerShellTower::shellFloor(), 10);
    EXPECT_EQ(LayerShellTower::getGhostFloor(), 10);
    EXPECT_EQ(LayerShellTower::loadRewards(), counts);

    // A booster-time draw and the 7/12 swap.
    const auto c = LayerShellTower::drawContents(draws({0, 10, 2, 7, 99, 99, 12, 99, 99, 12, 99, 30, 3}), 3);
    // Clock 3 is below 5 mod 10, so boosters can come up. Shell 0 uses up 0, 10, 2 and turns into
    // kind 11. Shells 1 and 2 use three draws each (kind, booster, swap), and shell 3 uses four,
    // as its swap succeeds and needs one more draw for the new kind. That spends all 13 values;
    // one draw more or less per shell shifts everything after it.
    EXPECT_EQ(c[0], 11);
    EXPECT_EQ(c[1], 7) << "the swap draw of 99 keeps it";
    EXPECT_EQ(c[2], 12);
    EXPECT_EQ(c[3], 5) << "30 % 100 < 50 swaps 12 for 2 + 3 % 4";
}

TEST(ShellTowerModel, ContinuesAndAmounts) {
    qbtest::Harness harness;
    qb::ItemCoins::addCoins(100000 - qb::ItemCoins::count());
    const int prices[] = {0, 15000, 15000, 35000, 35000};
    // Each continue moves the price one step along. The five prices add up to exactly the 100000
    // granted above, so the last one succeeds with the purse ending at 0.
    for (int price : prices) {
        EXPECT_EQ(LayerShellTower::continuePrice(), price);
        const int before = qb::ItemCoins::count();
        ASSERT_TRUE(LayerShellTower::continueClimb());
        EXPECT_EQ(before - qb::ItemCoins::count(), price);
    }
    qb::setStoredInt("treat_idx", 30);
    EXPECT_EQ(LayerShellTower::continuePrice(), 35000) << "read capped at 10";

    LayerShellTower::Counts counts{};
    counts[1] = 2;
    counts[3] = 4;
    counts[9] = 1;
    struct Case {
        int kind;
        bool top;
        int amount;
        const char* text;
    };
    // Some kinds count in minutes: two shells of kind 1 make 60 and one of kind 9 makes 10, while
    // kind 3 is a plain number of pieces. Kind 0 has no shell here, so it is worth 0 halfway but
    // 101500 at the top.
    for (const Case c : {Case{1, false, 60, "60min"}, Case{3, false, 4, "x4"}, Case{9, false, 10, "10min"},
                         Case{0, false, 0, "0"}, Case{0, true, 101500, "101500"}}) {
        EXPECT_EQ(LayerShellTower::amountOf(counts, c.kind, c.top), c.amount) << c.kind;
        EXPECT_EQ(LayerShellTower::amountText(c.kind, c.amount), c.text) << c.kind;
    }
}

TEST(ShellTowerModel, StoredRewardsParseOrReadAsNone) {
    qbtest::Harness harness;
    LayerShellTower::Counts counts{};
    counts[0] = 3;
    counts[12] = 2;
    LayerShellTower::saveRewards(counts);
    EXPECT_EQ(LayerShellTower::loadRewards(), counts);
    // Text with too few fields or with no numbers is dropped whole: "1*2*3" does not yield its
    // first three counts. Twelve fields are still too few, as kind 12 needs a thirteenth.
    for (const char* bad : {"", "1*2*3", "1*2*3*4*5*6*7*8*9*10*11*12", "x*y"}) {
        store().setStringForKey("shell_rewards", bad);
        EXPECT_EQ(LayerShellTower::loadRewards(), LayerShellTower::Counts{}) << bad;
    }
}

TEST(ShellTowerModel, CollectPaysWhatIsShownAndGivingUpLosesIt) {
    qbtest::Harness harness;
    // At the top with no coin shell: the 1,500 shown is paid with the 100,000.
    climbAt(29);
    qb::setStoredInt("shell_ticket", 4);
    LayerShellTower::Counts counts{};
    counts[3] = 2;
    LayerShellTower::saveRewards(counts);
    const int coins = qb::ItemCoins::count();
    const int booster = qb::Inventory::getCount(3);
    LayerShellTower::collectRewards();
    EXPECT_EQ(qb::ItemCoins::count() - coins, 101500);
    EXPECT_EQ(qb::Inventory::getCount(3) - booster, 2) << "the amount shown, not squared";
    EXPECT_EQ(LayerShellTower::shellFloor(), -1);
    EXPECT_EQ(LayerShellTower::loadRewards(), LayerShellTower::Counts{});
    EXPECT_EQ(LayerShellTower::getTickets(), 4) << "tickets won during the climb stay";

    // Halfway: three coin shells pay 4,500.
    climbAt(12);
    // No top bonus at floor 12: 3 x 1500 = 4500.
    counts = {};
    counts[0] = 3;
    LayerShellTower::saveRewards(counts);
    const int before = qb::ItemCoins::count();
    LayerShellTower::collectRewards();
    EXPECT_EQ(qb::ItemCoins::count() - before, 4500);

    climbAt(12);
    counts[0] = 5;
    LayerShellTower::saveRewards(counts);
    const int kept = qb::ItemCoins::count();
    LayerShellTower::giveUp();
    EXPECT_EQ(qb::ItemCoins::count(), kept);
    EXPECT_EQ(LayerShellTower::loadRewards(), LayerShellTower::Counts{});
    EXPECT_EQ(LayerShellTower::shellFloor(), -1);
}

TEST(ShellTowerScreen, ClimbsCatchesContinuesAndLeaves) {
    qbtest::Harness harness;
    startEvent(100000);
    climbAt(-1);
    qb::setStoredInt("shell_ticket", 10);
    qb::ItemCoins::addCoins(50000);
    PostCounter chain("check_show_layer");
    // The RefPtr keeps the tower alive after it leaves the scene, so a test can still ask it for
    // its parent.
    eng::RefPtr<LayerShellTower> tower(LayerShellTower::create());
    harness.scene()->addChild(tower.get());
    harness.step(0.5);
    tower->onMainButton();
    ASSERT_EQ(LayerShellTower::shellFloor(), 0);
    // Pick until the ghost catches (or the floors run out).
    int caughtAt = -1;
    for (int i = 0; i < 40 && caughtAt < 0 && LayerShellTower::shellFloor() < 29; ++i) {
        const int floor = LayerShellTower::shellFloor();
        tower->onShell(i % 4);
        tower->onShell((i + 1) % 4);  // a second pick while the first shows does nothing
        harness.step(3.5);
        // The stored floor tells the outcome: a catch leaves it as it was, a good pick raises it
        // by one. Expecting floor + 1 also shows that the second press was ignored, as it would
        // otherwise climb twice.
        if (LayerShellTower::shellFloor() == floor)
            caughtAt = floor;
        else
            EXPECT_EQ(LayerShellTower::shellFloor(), floor + 1);
    }
    ASSERT_GE(caughtAt, 0) << "the forced rule catches within a few floors";
    tower->onShell(0);
    harness.step(3.5);
    EXPECT_EQ(LayerShellTower::shellFloor(), caughtAt) << "no pick while caught";
    const int coins = qb::ItemCoins::count();
    tower->onContinue();
    EXPECT_EQ(qb::ItemCoins::count(), coins) << "the first continue is free";
    tower->onShell(0);
    harness.step(3.5);
    // Picks, a catch and a continue all stay on the screen, so the chain of layers must not be
    // told to go on.
    EXPECT_EQ(chain.posts, 0);
}

TEST(ShellTowerScreen, LeavingOnFloorZeroKeepsTheClimbAndPostsTheChain) {
    qbtest::Harness harness;
    startEvent(100000);
    climbAt(0);
    PostCounter chain("check_show_layer");
    eng::RefPtr<LayerShellTower> tower(LayerShellTower::create());
    harness.scene()->addChild(tower.get());
    harness.step(0.5);
    // Closing first asks; the step lets the question open before its leave button is pressed.
    tower->onClose();
    harness.step(0.5);
    tower->onDialogButton(LayerShellTower::kDialogLeave);
    harness.step(1.0);
    EXPECT_EQ(tower->getParent(), nullptr);
    EXPECT_EQ(LayerShellTower::shellFloor(), 0);
    EXPECT_EQ(chain.posts, 1);
}

TEST(ShellTowerScreen, KillDuringThePrizeFlightKeepsThePrize) {
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& harness) {
        startEvent(100000);
        climbAt(29);
        LayerShellTower::Counts counts{};
        counts[0] = 2;
        counts[5] = 1;
        LayerShellTower::saveRewards(counts);
        // The balances before collecting go into the store because the checks run against the
        // reopened store after the kill, where local variables of this run are gone.
        qb::setStoredInt("probe_coins", qb::ItemCoins::count());
        qb::setStoredInt("probe_booster", qb::Inventory::getCount(5));
        eng::RefPtr<LayerShellTower> tower(LayerShellTower::create());
        harness.scene()->addChild(tower.get());
        harness.step(1.0);
        tower->onMainButton();
        harness.step(0.5);
        tower->onDialogButton(LayerShellTower::kDialogCollect);
        // Stops while the prizes are still flying. The credit and the clearing of the climb must
        // therefore be in the store already, not wait for the landing.
        harness.step(0.4);
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    qbtest::reopenStore(dir);
    // 100000 for the top plus two coin shells of 1500 make 103000.
    EXPECT_EQ(qb::ItemCoins::count(), qb::getStoredInt("probe_coins", -1) + 103000);
    EXPECT_EQ(qb::Inventory::getCount(5), qb::getStoredInt("probe_booster", -1) + 1);
    EXPECT_EQ(LayerShellTower::shellFloor(), -1);
    EXPECT_EQ(LayerShellTower::loadRewards(), LayerShellTower::Counts{});
    std::filesystem::remove_all(dir);
}

TEST(ShellTowerEvent, WinPanelAndRegistration) {
    qbtest::Harness harness;
    using Win = qb::LayerShellWin;
    // The counter shows the old total, 10 - 1 = 9, until progress reaches 1, while the percentage
    // moves from 90 to 100.
    EXPECT_EQ(Win::counterAt(10, 0), 9);
    EXPECT_EQ(Win::counterAt(10, 0.99f), 9);
    EXPECT_EQ(Win::counterAt(10, 1), 10);
    EXPECT_FLOAT_EQ(Win::percentAt(10, 0), 90);
    EXPECT_FLOAT_EQ(Win::percentAt(10, 1), 100);
    const qb::EventDescriptor* e = qb::EventRegistry::find(qb::event_names::kShellTower);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->canAutoShow && e->openOnEntry && e->bindHomeIcon && e->createWinPanel && e->reset);
    startEvent(100000);
    qb::setStoredInt("shell_ticket", 9);
    // Creating the panel is itself what adds the ticket, 9 to 10. With 10 held, the factory
    // returns null and adds none.
    eng::RefPtr<eng::Node> panel(e->createWinPanel({}));
    EXPECT_TRUE(panel);
    EXPECT_EQ(LayerShellTower::getTickets(), 10);
    EXPECT_EQ(e->createWinPanel({}), nullptr) << "a full tower takes no ticket";
    EXPECT_EQ(LayerShellTower::getTickets(), 10);
}

}  // namespace
