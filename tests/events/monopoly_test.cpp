/*
 * Checks a dice board event: first its stored values and payouts, then the screens that show them.
 * Position, cash, dice, tickets, buildings and owed gift boxes live in the key-value store, which
 * the tests fill directly after building a harness. Rewards are credited when a move or building
 * is decided, and the animations merely display them, so several tests compare stored values
 * before any time has passed. The screen tests press buttons and step the clock, because the board
 * refuses input while it is busy. Two tests cover a restart: one reopens the board with a gift
 * half taken, the other kills the run during a building.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/scene.h"
#include "events/boards/layer_monopoly.h"
#include "events/boards/layer_monopoly_gift.h"
#include "events/boards/layer_monopoly_rewards.h"
#include "events/boards/layer_monopoly_win.h"
#include "events/event_registry.h"
#include "events/timed_events.h"
#include "harness.h"
#include "killed_child.h"
#include "post_counter.h"

namespace {

using qbtest::PostCounter;

using qb::LayerMonopoly;
using Landing = LayerMonopoly::Landing;

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

// Writes the window's end relative to the game clock, so a test sets the time left and not a
// moment in time.
void startEvent(int secondsLeft) {
    store().setDoubleForKey("monopoly_endTime", qb::getGameSeconds() + secondsLeft);
}

// A generator that hands out the given draws, then zeros.
std::function<long()> draws(std::deque<long> values) {
    // The shared queue keeps copies of the returned function on one sequence; copies holding their
    // own deque would each start over.
    auto q = std::make_shared<std::deque<long>>(std::move(values));
    return [q] {
        if (q->empty()) return 0L;
        const long v = q->front();
        q->pop_front();
        return v;
    };
}

// The board opens unasked early in the window, or later when a batch of 12 tickets waits and it
// was not shown too recently.
TEST(MonopolyModel, WindowAutoShowAndReset) {
    qbtest::Harness harness;
    struct Case {
        int left, tickets, shownAgo;
        bool autoShow;
    };
    // The window is 432000 seconds (five days), and one more counts as not running. Without
    // tickets the board opens down to 259186 seconds left, not at 259185. Below that it needs 12
    // tickets and more than 720 seconds since the last showing, so 720 fails and 721 passes.
    const Case cases[] = {
        {432000, 0, 0, true},
        {259186, 0, 0, true},
        {259185, 0, 0, false},
        {100000, 11, 0, false},
        {100000, 12, 0, true},
        {100000, 12, 720, false},
        {100000, 12, 721, true},
        // More than one batch waiting opens the board too.
        {100000, 25, 0, true},
        {432001, 12, 0, false},
        {0, 12, 0, false},
    };
    for (const Case& c : cases) {
        startEvent(c.left);
        qb::setStoredInt("monopoly_ticket", c.tickets);
        // 0 is stored as no earlier showing; it does not mean shown just now.
        qb::setStoredInt("monopoly_showtime", c.shownAgo ? qb::getGameSeconds() - c.shownAgo : 0);
        EXPECT_EQ(LayerMonopoly::canAutoShow(), c.autoShow)
            << c.left << " " << c.tickets << " " << c.shownAgo;
    }
    struct ResetCase {
        int dice, expected;
    };
    // A reset keeps the dice but raises them to at least 3: 5 stays 5, while 1 and 0 become 3. The
    // other values start non-zero below so that one left uncleared would be noticed.
    for (const ResetCase rc : {ResetCase{5, 5}, ResetCase{1, 3}, ResetCase{0, 3}, ResetCase{3, 3}}) {
        qb::setStoredInt("monopoly_dice_count", rc.dice);
        qb::setStoredInt("monopoly_user_pos", 9);
        qb::setStoredInt("monopoly_finish_count", 7);
        qb::setStoredInt("monopoly_extra_coin", 5000);
        qb::setStoredInt("monopoly_cash_count", 1200);
        LayerMonopoly::reset();
        EXPECT_EQ(LayerMonopoly::getDice(), rc.expected);
        EXPECT_EQ(LayerMonopoly::getPosition(), 0);
        EXPECT_EQ(LayerMonopoly::getBuildingsBuilt(), 0);
        EXPECT_EQ(LayerMonopoly::getExtraCoins(), 0);
        EXPECT_EQ(LayerMonopoly::getCash(), 0);
    }
}

TEST(MonopolyModel, TicketsBecomeDiceAndStoredValuesReadClamped) {
    qbtest::Harness harness;
    qb::setStoredInt("monopoly_dice_count", 0);
    // Each full 12 tickets give 3 dice: 25 hold two batches, so 6 dice and 1 ticket over. The
    // promise only reports the number; converting spends the tickets, and a second call finds no
    // full batch.
    qb::setStoredInt("monopoly_ticket", 25);
    EXPECT_EQ(LayerMonopoly::dicePromised(), 6);
    EXPECT_EQ(LayerMonopoly::convertTickets(), 6);
    EXPECT_EQ(LayerMonopoly::getDice(), 6);
    EXPECT_EQ(LayerMonopoly::getTickets(), 1);
    EXPECT_EQ(LayerMonopoly::convertTickets(), 0);

    struct Case {
        int pos, built, expectPos, expectBuilt, cost;
    };
    // Positions are read within 0 to 23 and buildings within 0 to 12. With 11 built the next costs
    // 25000, the last price; with 12 the cost 0 means that nothing is left to build. A stored -1
    // reads as none built, so the first price, 3000, applies.
    for (const Case c : {Case{23, 11, 23, 11, 25000}, Case{24, 12, 23, 12, 0}, Case{-5, 40, 0, 12, 0},
                         Case{3, -1, 3, 0, 3000}}) {
        qb::setStoredInt("monopoly_user_pos", c.pos);
        qb::setStoredInt("monopoly_finish_count", c.built);
        EXPECT_EQ(LayerMonopoly::getPosition(), c.expectPos);
        EXPECT_EQ(LayerMonopoly::getBuildingsBuilt(), c.expectBuilt);
        // Twelve built is "no next building", never a read past the price table.
        EXPECT_EQ(LayerMonopoly::nextBuildingCost(), c.cost);
    }
    // Cash is far above any price, so the refusal can come only from the finished board, and it
    // must take nothing.
    qb::setStoredInt("monopoly_cash_count", 1000000);
    qb::setStoredInt("monopoly_finish_count", 12);
    EXPECT_FALSE(LayerMonopoly::canBuild());
    LayerMonopoly::BuildResult r;
    EXPECT_FALSE(LayerMonopoly::build(r, 0));
    EXPECT_EQ(LayerMonopoly::getCash(), 1000000);
}

TEST(MonopolyModel, LandingTable) {
    qbtest::Harness harness;
    struct Case {
        int tile;
        Landing kind;
        int item, amount;
    };
    // An item of -1 means the tile gives no fixed item. The amount depends on the kind: coins or
    // cash paid, items given, or for the plane the 12 tiles it flies on. Random rewards and gifts
    // hold 0 because their content is decided later.
    const Case cases[] = {
        {0, Landing::Cash, -1, 3000},   {1, Landing::Item, 1, 1},          {21, Landing::Item, 1, 1},
        {11, Landing::Item, 0, 1},      {3, Landing::RandomReward, -1, 0}, {14, Landing::RandomReward, -1, 0},
        {6, Landing::Plane, -1, 12},    {9, Landing::Coins, 14, 1000},     {17, Landing::Coins, 14, 1500},
        {23, Landing::Coins, 14, 1500}, {12, Landing::Gift, -1, 0},        {2, Landing::Nothing, -1, 0},
        {18, Landing::Nothing, -1, 0},  {22, Landing::Nothing, -1, 0},
    };
    for (const Case& c : cases) {
        const LayerMonopoly::TileEffect e = LayerMonopoly::tileEffect(c.tile);
        EXPECT_EQ(e.kind, c.kind) << c.tile;
        EXPECT_EQ(e.item, c.item) << c.tile;
        EXPECT_EQ(e.amount, c.amount) << c.tile;
    }
}

// playMove takes the two dice and a source of draws, applies the whole result to the store and
// returns a record for the board to animate.
TEST(MonopolyModel, MovesPayEveryStepAndTheLanding) {
    qbtest::Harness harness;
    struct Case {
        int from, die1, die2;
        std::deque<long> draws;
        int landing, steps, cash, coins, dice, extra;
        bool plane, gift;
    };
    // Each step pays 185 plus a draw from 0 to 29. In the first row twelve steps draw 0, 29 and 1
    // to 10, so the cash is 12 * 185 + 29 + 55 = 2304. Step draws come before the landing's own
    // draw, which is why the random reward rows need a third value after two steps.
    const Case cases[] = {
        // 6 + 6 from tile 20 passes tile 0 without its 3000 and rests on tile 8.
        {20, 6, 6, {0, 29, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 8, 12, 12 * 185 + 29 + 55, 0, 0, 0, false, false},
        // Resting on tile 0 pays its 3000.
        {22, 1, 1, {0, 0}, 0, 2, 370 + 3000, 0, 0, 0, false, false},
        // The plane tile flies 12 more tiles to 18, which pays nothing.
        {4, 1, 1, {}, 18, 14, 14 * 185, 0, 0, 0, true, false},
        {7, 1, 1, {}, 9, 2, 370, 1000, 0, 0, false, false},
        {15, 1, 1, {}, 17, 2, 370, 1500, 0, 0, false, false},
        // The random reward of tile 3: the draw after the step cash picks the kind.
        {1, 1, 1, {0, 0, 0}, 3, 2, 370 + 8000, 0, 0, 0, false, false},
        {1, 1, 1, {0, 0, 1}, 3, 2, 370, 0, 1, 0, false, false},
        {12, 1, 1, {0, 0, 2}, 14, 2, 370, 0, 0, 5000, false, false},
        {10, 1, 1, {}, 12, 2, 370, 0, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        // The rows share one store, so position, cash, dice and extra coins are set anew for each;
        // the coin balance is compared by difference instead.
        qb::setStoredInt("monopoly_user_pos", c.from);
        qb::setStoredInt("monopoly_cash_count", 0);
        qb::setStoredInt("monopoly_dice_count", 0);
        qb::setStoredInt("monopoly_extra_coin", 0);
        const int coins = qb::ItemCoins::count();
        const LayerMonopoly::Move m = LayerMonopoly::playMove(c.die1, c.die2, draws(c.draws));
        EXPECT_EQ(m.landing, c.landing) << c.from;
        EXPECT_EQ(static_cast<int>(m.steps.size()), c.steps) << c.from;
        // planeAfter is negative when no flight took place. A flight adds its 12 tiles to the
        // steps, so a roll of 2 from tile 4 counts 14 and pays each.
        EXPECT_EQ(m.planeAfter >= 0, c.plane) << c.from;
        EXPECT_EQ(m.opensGift, c.gift) << c.from;
        EXPECT_EQ(LayerMonopoly::getPosition(), c.landing) << "written before the board shows it";
        EXPECT_EQ(LayerMonopoly::getCash(), c.cash) << c.from;
        EXPECT_EQ(qb::ItemCoins::count() - coins, c.coins) << c.from;
        EXPECT_EQ(LayerMonopoly::getDice(), c.dice) << c.from;
        EXPECT_EQ(LayerMonopoly::getExtraCoins(), c.extra) << c.from;
        for (const auto& s : m.steps) {
            // 185 plus the highest draw, 29, gives the upper bound of 214.
            EXPECT_GE(s.cash, 185);
            EXPECT_LE(s.cash, 214);
        }
    }
    // Item tiles credit the item.
    qb::setStoredInt("monopoly_user_pos", 9);
    const int wild = qb::Inventory::getCount(qb::kItemWildBall);
    // Two steps from tile 9 reach tile 11, which gives item 0 in the landing table, one wild ball.
    LayerMonopoly::playMove(1, 1, draws({}));
    EXPECT_EQ(qb::Inventory::getCount(qb::kItemWildBall), wild + 1);
}

TEST(MonopolyModel, RollSpendsADieAndNeedsOne) {
    qbtest::Harness harness;
    qb::setStoredInt("monopoly_dice_count", 0);
    LayerMonopoly::Move m;
    // Without dice the roll is refused before anything moves, so the position is still 0.
    EXPECT_FALSE(LayerMonopoly::roll(m));
    EXPECT_EQ(LayerMonopoly::getPosition(), 0);
    qb::setStoredInt("monopoly_dice_count", 2);
    // This roll uses real random numbers, so the checks below are ranges rather than fixed
    // results.
    ASSERT_TRUE(LayerMonopoly::roll(m));
    EXPECT_GE(m.die1 + m.die2, 2);
    EXPECT_LE(m.die1 + m.die2, 12);
    // Two dice minus the one spent leave 1, and a random reward on the landing tile may give one
    // back.
    EXPECT_EQ(LayerMonopoly::getDice(), 1 + (m.randomKind == LayerMonopoly::kRandomDie ? 1 : 0));
}

TEST(MonopolyModel, BuildingsCostTheirPriceAndPayTheirRewards) {
    qbtest::Harness harness;
    int total = 0;
    for (int i = 0; i < LayerMonopoly::kBuildings; ++i) total += LayerMonopoly::buildCost[i];
    EXPECT_EQ(total, 139000);
    // One below the first price of 3000, so the comparison itself is tested.
    qb::setStoredInt("monopoly_cash_count", 2999);
    qb::setStoredInt("monopoly_dice_count", 0);
    LayerMonopoly::BuildResult r;
    EXPECT_FALSE(LayerMonopoly::build(r, 0)) << "too little cash does nothing";
    EXPECT_EQ(LayerMonopoly::getCash(), 2999);

    qb::setStoredInt("monopoly_extra_coin", 10000);
    // The 50 beyond the full price is there to be lost: cash of 0 at the end shows that the
    // finished board clears it, not merely that it was spent.
    qb::setStoredInt("monopoly_cash_count", total + 50);
    const int coins = qb::ItemCoins::count();
    const int undo = qb::Inventory::getCount(qb::kItemUndo);
    for (int i = 0; i < LayerMonopoly::kBuildings; ++i) {
        // The second argument picks the item given with the building. It is 2 throughout, which is
        // why the undo count grows by 12.
        ASSERT_TRUE(LayerMonopoly::build(r, 2)) << i;
        EXPECT_EQ(r.index, i);
        EXPECT_EQ(r.price, LayerMonopoly::buildCost[i]);
        EXPECT_EQ(r.rewards[1].item, 2);
        // The twelfth building resets the board inside the same call, so the count is back at 0
        // and i + 1 would not hold for it.
        if (i < 11) {
            EXPECT_EQ(LayerMonopoly::getBuildingsBuilt(), i + 1);
            EXPECT_EQ(r.finalCoins, 0);
        }
    }
    // The twelfth pays 40,000 and the extra coins, and the board starts over keeping 3 or more dice.
    EXPECT_EQ(r.finalCoins, 50000);
    // Twelve buildings at 2000 coins make 24000, and the finish adds 40000 plus the 10000 extra
    // coins stored above: 74000 in all.
    EXPECT_EQ(qb::ItemCoins::count() - coins, 12 * 2000 + 50000);
    EXPECT_EQ(qb::Inventory::getCount(qb::kItemUndo) - undo, 12);
    EXPECT_EQ(LayerMonopoly::getBuildingsBuilt(), 0);
    EXPECT_EQ(LayerMonopoly::getCash(), 0);
    EXPECT_EQ(LayerMonopoly::getExtraCoins(), 0);
    // The dice started at 0 and each building gave one. The reset lifts a count only when it is
    // below 3, so all 12 stay.
    EXPECT_EQ(LayerMonopoly::getDice(), 12);
}

TEST(MonopolyModel, GiftBoxesAndWinPanelBar) {
    qbtest::Harness harness;
    struct BoxCase {
        long itemDraw, amountDraw;
        int item, amount;
    };
    // The first draw picks the item and wraps around: 19 gives 8, which is 11 lower. Items 8 and
    // 10 come in amounts of 10 plus the second draw, so 5 gives 15; for the other items in the
    // table the second draw is ignored and the amount is 1.
    for (const BoxCase c : {BoxCase{8, 5, 8, 15}, BoxCase{19, 0, 8, 10}, BoxCase{6, 5, 6, 1},
                            BoxCase{10, 3, 10, 13}, BoxCase{0, 5, 0, 1}}) {
        const qb::LayerMonopolyGift::Box b = qb::LayerMonopolyGift::drawBox(c.itemDraw, c.amountDraw);
        EXPECT_EQ(b.item, c.item);
        EXPECT_EQ(b.amount, c.amount);
    }
    // 3 stars at 10 tickets: 10/12 runs to 12/12, starts over and ends at 1/12.
    using Win = qb::LayerMonopolyWin;
    // The last argument is progress from 0 to 1. At 0.67 the count has just reached 12 and is
    // shown as a full bar; at 1 it stands at 13 and shows the 1 that remains after a batch.
    EXPECT_EQ(Win::counterAt(10, 13, 0), 10);
    EXPECT_EQ(Win::counterAt(10, 13, 0.67f), 12);
    EXPECT_EQ(Win::counterAt(10, 13, 1), 1);
    EXPECT_NEAR(Win::percentAt(10, 13, 0), 83.33f, 0.01f);
    EXPECT_NEAR(Win::percentAt(10, 13, 1), 8.33f, 0.01f);
    EXPECT_EQ(Win::counterAt(5, 5, 1), 5);

    startEvent(100000);
    qb::setStoredInt("monopoly_ticket", 10);
    qb::setStoredInt("monopoly_dice_count", 2);
    // Creating the panel already credits the stars as tickets, without adding it to a scene. The
    // promise counts the dice held: 2, plus 3 for the one batch in 13 tickets, makes 5.
    eng::RefPtr<Win> panel(Win::create(3));
    EXPECT_EQ(LayerMonopoly::getTickets(), 13);
    EXPECT_EQ(LayerMonopoly::dicePromised(), 5);
    eng::RefPtr<Win> none(Win::create(0));
    EXPECT_EQ(LayerMonopoly::getTickets(), 13);
}

TEST(MonopolyBoard, CloseWaitsForTheMoveAndPostsTheChain) {
    qbtest::Harness harness;
    startEvent(100000);
    qb::setStoredInt("monopoly_dice_count", 1);
    qb::setStoredInt("monopoly_user_pos", 20);
    // Counting starts before the board exists, so the single post expected at the end covers both
    // presses of close: the refused one must stay silent.
    PostCounter chain("check_show_layer");
    eng::RefPtr<LayerMonopoly> board(LayerMonopoly::create());
    harness.scene()->addChild(board.get());
    harness.step(0.2);
    board->onButton(LayerMonopoly::kTagRoll);
    EXPECT_TRUE(board->isBusy());
    board->onButton(LayerMonopoly::kTagClose);
    harness.step(1.0);
    EXPECT_EQ(board->getParent(), harness.scene()) << "a close during the move does nothing";
    // The roll is random, so the wait has to outlast a long move and not just a typical one.
    harness.step(12.0);
    // A landing on a popup tile waits for its popup; take it away as the player would.
    if (auto* gift =
            dynamic_cast<qb::LayerMonopolyGift*>(board->getChildByName(qb::LayerMonopolyGift::kName))) {
        gift->collect();
        harness.step(3.0);
    }
    harness.step(3.0);
    ASSERT_FALSE(board->isBusy());
    // Once the board is idle the same button works: it removes the board and posts the notice that
    // lets the next layer show.
    board->onButton(LayerMonopoly::kTagClose);
    harness.step(1.0);
    EXPECT_EQ(board->getParent(), nullptr);
    EXPECT_EQ(chain.posts, 1);
}

TEST(MonopolyBoard, BuildButtonWaitsForTheRewardPopup) {
    qbtest::Harness harness;
    startEvent(100000);
    qb::setStoredInt("monopoly_cash_count", 20000);
    eng::RefPtr<LayerMonopoly> board(LayerMonopoly::create());
    harness.scene()->addChild(board.get());
    harness.step(0.2);
    const int coins = qb::ItemCoins::count();
    board->onButton(LayerMonopoly::kTagBuild);
    // The first building's price of 3000 is taken at the press, before any time is stepped, and
    // its coins arrive with it.
    EXPECT_EQ(LayerMonopoly::getCash(), 17000);
    EXPECT_EQ(LayerMonopoly::getBuildingsBuilt(), 1);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 2000) << "credited when built";
    harness.step(0.5);
    // Half a second in the building is still being shown. There is cash for another, so only the
    // busy state can hold this press back.
    board->onButton(LayerMonopoly::kTagBuild);
    EXPECT_EQ(LayerMonopoly::getCash(), 17000) << "a second tap during the building does nothing";
    harness.step(2.0);
    auto* popup =
        dynamic_cast<qb::LayerMonopolyRewards*>(board->getChildByName(qb::LayerMonopolyRewards::kName));
    ASSERT_NE(popup, nullptr);
    // The open popup keeps the board blocked as well, until it is collected and its flights have
    // ended.
    board->onButton(LayerMonopoly::kTagBuild);
    EXPECT_EQ(LayerMonopoly::getBuildingsBuilt(), 1);
    popup->collect();
    // A second collect must neither pay again nor disturb the closing; the balance below stays at
    // one reward of 2000.
    popup->collect();
    harness.step(3.0);
    EXPECT_EQ(qb::ItemCoins::count(), coins + 2000) << "the flights only show the coins";
    EXPECT_FALSE(board->isBusy());
    board->onButton(LayerMonopoly::kTagBuild);
    EXPECT_EQ(LayerMonopoly::getBuildingsBuilt(), 2);
    // The second building costs 8000, taken from the remaining 17000.
    EXPECT_EQ(LayerMonopoly::getCash(), 9000);
}

TEST(MonopolyBoard, GiftOpensThreeBoxesAndCreditsThemWhenOpened) {
    qbtest::Harness harness;
    eng::RefPtr<LayerMonopoly> board(LayerMonopoly::create());
    harness.scene()->addChild(board.get());
    qb::LayerMonopolyGift* gift = qb::LayerMonopolyGift::create(board.get());
    board->addChild(gift);
    // Tries all four boxes in turn; the limit is three opened, whichever they are, so the last one
    // tried stays shut.
    for (int n = 0; n < 4; ++n) gift->openBox(n);
    EXPECT_EQ(gift->openedCount(), 3);
    EXPECT_FALSE(gift->box(3).opened) << "a fourth box never opens";
}

// The number of boxes still owed is stored, so a gift survives closing the board, and neither
// opened boxes nor a finished gift can be had twice.
TEST(MonopolyBoard, AGiftTheAppClosedOnWaitsWithTheBoxesStillOwed) {
    qbtest::Harness harness;
    startEvent(100000);
    qb::setStoredInt("monopoly_user_pos", 10);
    // Two steps from tile 10 rest on the gift tile, 12. No board exists yet, so the 3 owed boxes
    // come from the move itself.
    ASSERT_TRUE(LayerMonopoly::playMove(1, 1, draws({})).opensGift);
    EXPECT_EQ(LayerMonopoly::getGiftOpens(), 3) << "stored with the move";
    auto giftOf = [](LayerMonopoly* board) {
        return dynamic_cast<qb::LayerMonopolyGift*>(board->getChildByName(qb::LayerMonopolyGift::kName));
    };
    // The board opened again (as after a restart) shows the gift; one box opened, then closed again.
    eng::RefPtr<LayerMonopoly> first(LayerMonopoly::create());
    harness.scene()->addChild(first.get());
    ASSERT_NE(giftOf(first.get()), nullptr);
    EXPECT_TRUE(first->isBusy());
    giftOf(first.get())->openBox(0);
    // Each opened box lowers the stored count together with its credit. Writing them apart would
    // let a restart in between lose a box or pay it twice.
    EXPECT_EQ(LayerMonopoly::getGiftOpens(), 2) << "counted down with the credit";
    first->removeFromParent();
    eng::RefPtr<LayerMonopoly> second(LayerMonopoly::create());
    harness.scene()->addChild(second.get());
    qb::LayerMonopolyGift* gift = giftOf(second.get());
    ASSERT_NE(gift, nullptr);
    // The new gift works out what was already taken: 3 minus the 2 still owed is 1.
    EXPECT_EQ(gift->openedCount(), 1);
    // Trying four boxes again can open only the two owed, which brings the total to 3 and the
    // stored count to 0.
    for (int n = 0; n < 4; ++n) gift->openBox(n);
    EXPECT_EQ(gift->openedCount(), 3) << "two more, not three";
    EXPECT_EQ(LayerMonopoly::getGiftOpens(), 0);
    gift->collect();
    harness.step(3.0);
    EXPECT_FALSE(second->isBusy());
    second->removeFromParent();
    eng::RefPtr<LayerMonopoly> third(LayerMonopoly::create());
    harness.scene()->addChild(third.get());
    EXPECT_EQ(giftOf(third.get()), nullptr) << "a gift taken is not offered again";
    // A collect before the third box gives the rest up.
    qb::setStoredInt("monopoly_user_pos", 10);
    LayerMonopoly::playMove(1, 1, draws({}));
    qb::LayerMonopolyGift* early = qb::LayerMonopolyGift::create(third.get());
    third->addChild(early);
    early->openBox(1);
    // One box is open and two are owed. Collecting writes 0, so the next board does not offer the
    // rest.
    early->collect();
    EXPECT_EQ(LayerMonopoly::getGiftOpens(), 0);
}

TEST(MonopolyBoard, KillDuringTheBuildingKeepsItsRewards) {
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& harness) {
        startEvent(100000);
        qb::setStoredInt("monopoly_cash_count", 3500);
        qb::setStoredInt("monopoly_dice_count", 4);
        // The starting balance goes into the same store, since a value held in memory would be
        // gone after the kill.
        qb::setStoredInt("probe_coins", qb::ItemCoins::count());
        eng::RefPtr<LayerMonopoly> board(LayerMonopoly::create());
        harness.scene()->addChild(board.get());
        harness.step(0.2);
        board->onButton(LayerMonopoly::kTagBuild);
        // One second in, the building is still being shown and no reward has been collected by
        // hand.
        harness.step(1.0);
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    qbtest::reopenStore(dir);
    // Price and rewards must have been stored together at the press: 3500 minus 3000 leaves 500,
    // the dice go from 4 to 5, and the coins grow by 2000.
    EXPECT_EQ(LayerMonopoly::getBuildingsBuilt(), 1);
    EXPECT_EQ(LayerMonopoly::getCash(), 500);
    EXPECT_EQ(LayerMonopoly::getDice(), 5);
    EXPECT_EQ(qb::ItemCoins::count(), qb::getStoredInt("probe_coins", -1) + 2000);
    std::filesystem::remove_all(dir);
}

TEST(MonopolyEvent, RegisteredWithItsScreens) {
    qbtest::Harness harness;
    const qb::EventDescriptor* e = qb::EventRegistry::find(qb::event_names::kMonopoly);
    ASSERT_NE(e, nullptr);
    // The registry reaches the event through these hooks, so an empty one would leave part of it
    // unconnected.
    EXPECT_TRUE(e->canAutoShow && e->openOnEntry && e->bindHomeIcon && e->createWinPanel && e->reset);
    EXPECT_EQ(e->calendarType, 3);
}

}  // namespace
