/*
 * Checks the dice board event from the stored state up to the layers that show it: throws, item
 * slots, tier and board payouts, the map, the win panel, the icon and the purchase popup. Most
 * tests build a harness, call startEvent, write further stored keys and only then create a layer,
 * which works from that state. Rewards are stored when they are decided and the animations only
 * show them, so tests read the balances early and again after the show. Times passed to step
 * follow a throw: 1.5 s before the walk, then 0.2 s a square.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "board/level_config.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/scene.h"
#include "events/boards/layer_dream_dash.h"
#include "events/boards/layer_dream_dash_levels.h"
#include "events/boards/layer_dream_dash_win.h"
#include "events/boards/layer_dream_icon.h"
#include "events/boards/layer_sale_dream_dash_complete.h"
#include "harness.h"
#include "home/layer_coins_store.h"
#include "home/scene_home.h"
#include "killed_child.h"
#include "post_counter.h"

namespace {

using qbtest::PostCounter;

using qb::LayerDreamDash;

// Puts the event into a known running state: progress reset, its end 400000 s ahead. Tests that
// need other values overwrite them afterwards, so this has to come first.
void startEvent() {
    qb::LevelConfig::setCurrentLevel(60);
    LayerDreamDash::reset();
    eng::KeyValueStore::getInstance()->setDoubleForKey("dream_endTime", qb::getGameSeconds() + 400000);
    // No gift window during the move unless a test asks for one.
    eng::KeyValueStore::getInstance()->setDoubleForKey("giftTime_endTime", qb::getGameSeconds() + 300);
    qb::setStoredInt("intervalTime", qb::getGameSeconds());
}

// Board 0's slots with one code everywhere but on the squares given.
void setSlots(int code, std::initializer_list<std::pair<int, int>> special = {}) {
    // Marks the layout as already made, so that opening a board keeps these slots instead of
    // laying out its own.
    qb::setStoredBool("initDeamData", true);
    // The squares are those of the board in play, so a test that wants another board has to store
    // dice_level_1 before it calls this.
    const auto& squares = LayerDreamDash::slotSquares(LayerDreamDash::board());
    for (size_t j = 0; j < squares.size(); ++j) {
        int c = code;
        for (const auto& [sq, sc] : special) {
            if (sq == squares[j]) c = sc;
        }
        qb::setStoredInt("show_dash_tool_pos_" + std::to_string(j), squares[j]);
        qb::setStoredInt("show_dash_tool_" + std::to_string(j), c);
    }
}

// The dice the next throw draws from the generator (as the throw draws them), the generator left
// where it was.
int nextThrowSum(long seed) {
    // lrand48 is never negative, so each die is 1 to 6 and the sum 2 to 12. Seeding again
    // afterwards makes the throw draw the same two numbers.
    srand48(seed);
    const int a = static_cast<int>(lrand48() % 6) + 1;
    const int b = static_cast<int>(lrand48() % 6) + 1;
    srand48(seed);
    return a + b;
}

// The returned reference keeps the board alive after it has left the scene, so a test can still
// ask it for its parent.
eng::RefPtr<LayerDreamDash> openBoard(qbtest::Harness& harness) {
    eng::RefPtr<LayerDreamDash> board(LayerDreamDash::create());
    harness.scene()->addChild(board.get());
    harness.frames(1);
    return board;
}

TEST(DreamDashBoard, ItemLayoutFillsEverySlotOfTheBoard) {
    qbtest::Harness harness;
    startEvent();
    LayerDreamDash::layOutItems();
    const auto first = LayerDreamDash::loadSlots();
    // Until the first throw the layout is fixed. Slot 1 lies on square 6 and holds code 25, the
    // coin pile that the fixed first throw of 2 + 4 reaches.
    const int firstLayout[] = {2, 25, 22, 4, 14, 26, 0, 3, 27, 24};
    ASSERT_EQ(first.size(), 10u);
    for (size_t j = 0; j < first.size(); ++j) {
        EXPECT_EQ(first[j].first, LayerDreamDash::slotSquares(0)[j]);
        EXPECT_EQ(first[j].second, firstLayout[j]) << "before the first throw of all time";
    }
    EXPECT_EQ(LayerDreamDash::itemAtLanding(first, 6), 25) << "the first throw's 2 + 4 finds the coin pile";

    // Later boards: as many items as slots, the five fixed items among them.
    qb::setStoredBool("firstDashTool", true);
    for (int board : {0, 2, 4}) {
        qb::setStoredInt("dice_level_1", board);
        // Clearing the flag forces a new layout; with it set, layOutItems would leave the slots of
        // the previous pass as they are.
        qb::setStoredBool("initDeamData", false);
        LayerDreamDash::layOutItems();
        const auto slots = LayerDreamDash::loadSlots();
        ASSERT_EQ(slots.size(), LayerDreamDash::slotSquares(board).size()) << "board " << board;
        // The place of an item may vary from layout to layout, so codes are counted without regard
        // to their slot.
        std::multiset<int> codes;
        for (const auto& s : slots) codes.insert(s.second);
        for (int fixed : {25, 27, 14, 24, 22}) EXPECT_GE(codes.count(fixed), 1u) << "board " << board;
    }
    // The layout stays until the board advances.
    const auto kept = LayerDreamDash::loadSlots();
    // The flag is set again by the layout just made, so this second call must change nothing.
    LayerDreamDash::layOutItems();
    EXPECT_EQ(LayerDreamDash::loadSlots(), kept);
}

TEST(DreamDashBoard, DamagedSlotsReadAsTheBoardsOwn) {
    qbtest::Harness harness;
    startEvent();
    setSlots(qb::kItemUndo);
    qb::setStoredInt("show_dash_tool_pos_0", 45);
    qb::setStoredInt("show_dash_tool_pos_1", -3);
    qb::setStoredInt("show_dash_tool_2", 99);
    qb::setStoredInt("show_dash_tool_3", 28);  // the free gift is never a stored item
    const auto slots = LayerDreamDash::loadSlots();
    // A square outside the 30 of the board, such as 45 or -3, is replaced by the slot's own, here
    // 2 and 6. An unusable code becomes a wild ball, whatever the slot held before.
    EXPECT_EQ(slots[0].first, 2);
    EXPECT_EQ(slots[1].first, 6);
    EXPECT_EQ(slots[2].second, qb::kItemWildBall);
    EXPECT_EQ(slots[3].second, qb::kItemWildBall);
}

TEST(DreamDashBoard, LandingFindsTheLastSlotOnTheSquare) {
    const std::vector<std::pair<int, int>> slots = {{2, 4}, {6, 25}, {2, 14}, {0, 22}};
    struct Case {
        int landing, code;
    };
    // Square 2 is listed twice and the later entry, 14, wins. The entry on square 0 is found
    // neither by 0 nor by 30, the landing of a move that wraps exactly onto the start.
    for (const Case& c : {Case{2, 14}, Case{6, 25}, Case{30, -1}, Case{0, -1}, Case{5, -1}}) {
        EXPECT_EQ(LayerDreamDash::itemAtLanding(slots, c.landing), c.code) << "landing " << c.landing;
    }
}

TEST(DreamDashBoard, TheFirstThrowOfAllTimeWalksSixSquaresToTheCoinPile) {
    qbtest::Harness harness;
    startEvent();
    eng::RefPtr<LayerDreamDash> board = openBoard(harness);
    EXPECT_EQ(board->slotIcons(), 10);
    ASSERT_TRUE(board->getThrowButton()->isVisible());
    board->press(LayerDreamDash::kTagThrow);
    EXPECT_TRUE(board->isBusy());
    // The die is spent at the tap, before any animation has run.
    EXPECT_EQ(LayerDreamDash::getDice(), 2);
    // The whole throw is stored at its tap (the pawn's square, its steps' coins and the pile's): an
    // app closed during the walk finds it paid.
    EXPECT_EQ(LayerDreamDash::square(), 6);
    // Each of the six steps pays 11 to 19 coins and the pile adds 200, so the meter lies between
    // 266 and 314.
    const int meter = LayerDreamDash::meterCoins();
    EXPECT_GE(meter, 6 * 11 + 200);
    EXPECT_LE(meter, 6 * 19 + 200);
    // 2.05 s after the tap, 0.05 s before the third step ends, the pawn already counts as being on
    // square 3.
    harness.step(1.5 + 3 * 0.2 - 0.05);
    EXPECT_EQ(board->tokenSquare(), 3) << "square by square";
    harness.step(4.0);
    EXPECT_FALSE(board->isBusy());
    EXPECT_EQ(LayerDreamDash::square(), 6);
    EXPECT_EQ(LayerDreamDash::meterCoins(), meter) << "the flights add nothing";
    // The throw itself sets this flag, which ends the fixed first layout and first throw. Other
    // tests set it by hand to get drawn dice.
    EXPECT_TRUE(qb::getStoredBool("firstDashTool", false));
}

TEST(DreamDashBoard, AMoveWrapsPastTheStartAndPaysTheSquareReached) {
    qbtest::Harness harness;
    startEvent();
    qb::setStoredBool("firstDashTool", true);
    struct Case {
        int from;
    };
    // Every slot holds an undo; the move's own landing decides whether one is paid.
    for (int from : {27, 24, 20}) {
        // Written again for each start, and with an undo everywhere, so that a landing on a slot
        // can be seen by a single count.
        setSlots(qb::kItemUndo);
        qb::setStoredInt("m_arrowIndex", from);
        qb::setStoredInt("collect_money", 0);
        LayerDreamDash::setDice(3);
        const int undo = qb::Inventory::getCount(qb::kItemUndo);
        eng::RefPtr<LayerDreamDash> board = openBoard(harness);
        // Taken after the board is open and right before the tap: a draw in between would move the
        // generator on and the throw would get other dice.
        const int sum = nextThrowSum(777 + from);
        board->press(LayerDreamDash::kTagThrow);
        harness.step(1.5 + sum * 0.2 + 2.0);
        // From 27 a throw of 5 reaches 32, which is square 2 again.
        const int expected = (from + sum) % 30;
        EXPECT_EQ(LayerDreamDash::square(), expected) << "from " << from << " by " << sum;
        // Landing on the start by wrapping counts as 30, not 0: from 24 a throw of 6 ends on
        // square 0 with landing 30. Past the start the plain square counts.
        const int landing = from + sum > 29 ? (expected == 0 ? 30 : expected) : expected;
        const auto& squares = LayerDreamDash::slotSquares(0);
        const bool onItem = std::find(squares.begin(), squares.end(), landing) != squares.end();
        EXPECT_EQ(qb::Inventory::getCount(qb::kItemUndo) - undo, onItem ? 1 : 0) << "landing " << landing;
        // No slot holds a coin pile here, so the meter grows by the steps alone, 11 to 19 coins
        // each.
        EXPECT_GE(LayerDreamDash::meterCoins(), 11 * sum);
        EXPECT_LE(LayerDreamDash::meterCoins(), 19 * sum);
        // The board has to go before the next pass stores a new position and opens another one.
        board->removeFromParent();
        harness.frames(1);
    }
}

TEST(DreamDashBoard, ThrowNeedsADieAndSpendingPostsNothing) {
    qbtest::Harness harness;
    startEvent();
    qb::setStoredBool("firstDashTool", true);
    // With an undo in each slot no landing can give a die back, which would keep the shop from
    // opening at the end.
    setSlots(qb::kItemUndo);
    LayerDreamDash::setDice(0);
    PostCounter posted(LayerDreamDash::kDiceChanged);
    eng::RefPtr<LayerDreamDash> board = openBoard(harness);
    EXPECT_FALSE(board->getThrowButton()->isVisible());
    EXPECT_TRUE(board->getOutOfDicePanel()->isVisible());
    board->press(LayerDreamDash::kTagThrow);
    EXPECT_FALSE(board->isBusy());
    EXPECT_EQ(LayerDreamDash::getDice(), 0);

    LayerDreamDash::addDice(1);
    EXPECT_TRUE(board->getThrowButton()->isVisible()) << "a die brings the throw back";
    // Read after addDice, so that a post caused by the gain is not taken for one caused by the
    // throw.
    const int postsBefore = posted.posts;
    board->press(LayerDreamDash::kTagThrow);
    EXPECT_EQ(posted.posts, postsBefore) << "spending a die posts nothing";
    // The longest throw takes 1.5 + 12 * 0.2 = 3.9 s; the rest leaves time for the shop to open.
    harness.step(8.0);
    EXPECT_FALSE(board->getThrowButton()->isVisible());
    EXPECT_TRUE(board->getChildByName("LayerSaleDreamDash")) << "out of dice, the shop opens by itself";
}

TEST(DreamDashBoard, TierRewardsAreCreditedWhenDrawn) {
    qbtest::Harness harness;
    startEvent();
    for (long seed = 1; seed <= 40; ++seed) {
        srand48(seed);
        // Put back on each pass so that it is the first tier that is drawn 40 times, with a
        // different seed each time.
        qb::setStoredInt("show_reward_times", 0);
        const int pot = LayerDreamDash::bonusPot();
        const int dice = LayerDreamDash::getDice();
        const int coins = qb::ItemCoins::count();
        const auto rewards = LayerDreamDash::drawTierRewards();
        ASSERT_EQ(rewards.size(), 3u);
        EXPECT_EQ(rewards[0], std::make_pair(static_cast<int>(qb::kItemNoEffect), 1500));
        EXPECT_EQ(rewards[1].first, qb::kItemDashDice);
        EXPECT_GE(rewards[1].second, 1);
        EXPECT_LE(rewards[1].second, 2);
        // The first reward is not coins in hand: its 1500 go into the board's pot, which is paid
        // out when the board is completed.
        EXPECT_EQ(LayerDreamDash::bonusPot() - pot, 1500);
        EXPECT_EQ(LayerDreamDash::paidTiers(), 1);
        // The third reward may be dice as well, so the gain can come from two entries: 2 and then
        // 1 make 3.
        const int extraDice = rewards[2].first == qb::kItemDashDice ? rewards[2].second : 0;
        EXPECT_EQ(LayerDreamDash::getDice() - dice, rewards[1].second + extraDice);
        if (rewards[2].first == qb::kItemCoins) {
            EXPECT_EQ(rewards[2].second, 2000);
            EXPECT_EQ(qb::ItemCoins::count() - coins, 2000);
        }
    }
}

TEST(DreamDashBoard, FreeGiftsFollowThePoolAndGiftBoxesPayTheirRange) {
    qbtest::Harness harness;
    startEvent();
    // The counter is static and outlives a test, so it must be reset for the draws to begin at the
    // head of the pool.
    LayerDreamDash::freeGiftCounter = 0;
    std::vector<int> codes;
    for (int i = 0; i < 16; ++i) codes.push_back(LayerDreamDash::drawFreeGiftReward().first);
    EXPECT_EQ(codes[0], 0);
    // Draw 14 is the last of the pool and draw 15 starts it over, so the pool holds 15 entries
    // taken in order.
    EXPECT_EQ(codes[14], 21);
    EXPECT_EQ(codes[15], 0);
    for (long seed = 1; seed < 300; ++seed) {
        srand48(seed);
        const int pot = LayerDreamDash::bonusPot();
        const auto [code, amount] = LayerDreamDash::drawGiftBoxReward();
        // The box draws among several kinds of reward; only those that go to the pot have the 2000
        // to 4500 range checked here.
        if (code != qb::kItemNoEffect) continue;
        EXPECT_GE(amount, 2000);
        EXPECT_LE(amount, 4500);
        EXPECT_EQ(LayerDreamDash::bonusPot() - pot, amount);
    }
}

// The last tier of the meter: the board pays and advances at once, even with an empty pot.
void fillToCompletion(int board, int pot) {
    // The board is stored before setSlots and before the pot, as the slots are laid for the board
    // in play and the pot has one key per board.
    qb::setStoredBool("firstDashTool", true);
    qb::setStoredInt("dice_level_1", board);
    setSlots(qb::kItemUndo);
    // Two of the three tiers count as paid, so only the last one is still open.
    qb::setStoredInt("show_reward_times", 2);
    qb::setStoredInt("gold_star_" + std::to_string(board), pot);
    // One coin short of the third tier. Even the smallest throw, two steps of at least 11 coins,
    // passes it, so the dice need not be known.
    qb::setStoredInt("collect_money", 3 * LayerDreamDash::moneyData[board] - 1);
    qb::setStoredInt("m_arrowIndex", 0);
    LayerDreamDash::setDice(2);
}

TEST(DreamDashBoard, CompletionPaysAdvancesAndReturnsToTheMap) {
    qbtest::Harness harness;
    startEvent();
    struct Case {
        int board, pot, paid;
    };
    // The sums include the pot: board 1 pays 15000 on top of 3000, board 0 pays 12000 with nothing
    // in the pot.
    for (const Case& c : {Case{1, 3000, 18000}, Case{0, 0, 12000}}) {
        fillToCompletion(c.board, c.pot);
        PostCounter chain(qb::SceneHome::kCheckShowLayer);
        const int coins = qb::ItemCoins::count();
        eng::RefPtr<LayerDreamDash> board = openBoard(harness);
        board->press(LayerDreamDash::kTagThrow);
        // 5.4 s covers even a throw of 12 and the moment of decision, while the show is still
        // running.
        harness.step(1.5 + 12 * 0.2 + 1.5);
        EXPECT_EQ(LayerDreamDash::board(), c.board + 1) << "a pot of " << c.pot << " still advances";
        EXPECT_EQ(qb::ItemCoins::count() - coins, c.paid) << "paid when decided";
        // In the second pass the next board is 1, whose pot was filled with 3000 in the first
        // pass, so a 0 here also shows that it was emptied.
        EXPECT_EQ(LayerDreamDash::bonusPot(), 0) << "the next board's pot starts empty";
        EXPECT_TRUE(qb::getStoredBool("showDiceLevelAni", false));
        harness.step(8.0);
        EXPECT_EQ(board->getParent(), nullptr) << "the board leaves for the map";
        EXPECT_EQ(qb::SceneHome::layerToShow, LayerDreamDash::kLayerBoardSelect);
        EXPECT_GE(chain.posts, 1);
        // The same sum as before the show: its animation must not credit the prize a second time.
        EXPECT_EQ(qb::ItemCoins::count() - coins, c.paid) << "the show pays nothing more";
    }
}

TEST(DreamDashBoard, AKillDuringTheCompletionShowLosesNothing) {
    const std::string dir = qbtest::runInKilledChild([](const auto& killNow) {
        qbtest::Harness harness;
        startEvent();
        fillToCompletion(2, 3000);
        // Kept in the store itself, so that the parent process can read the starting balance after
        // the child is gone.
        qb::setStoredInt("probe_coins", qb::ItemCoins::count());
        eng::RefPtr<LayerDreamDash> board = openBoard(harness);
        board->press(LayerDreamDash::kTagThrow);
        harness.step(1.5 + 12 * 0.2 + 2.0);
        // An advanced board starts with no tier paid. Any other count means the payout has not
        // happened yet, so the child leaves without the kill.
        if (LayerDreamDash::paidTiers() != 0) return;
        killNow(harness.dataDir());
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    // The parent's harness is built first and then turned to the store the child left behind, so
    // the checks read only what had been saved by then.
    qbtest::reopenStore(dir);
    EXPECT_EQ(LayerDreamDash::board(), 3);
    // 18000 for board 2 plus the 3000 in its pot.
    EXPECT_EQ(qb::ItemCoins::count(), qb::getStoredInt("probe_coins", -1) + 21000);
    std::filesystem::remove_all(dir);
}

TEST(DreamDashBoard, AKillDuringTheWalkPaysTheBoardOnTheNextOpening) {
    const std::string dir = qbtest::runInKilledChild([](const auto& killNow) {
        qbtest::Harness harness;
        startEvent();
        fillToCompletion(2, 3000);
        LayerDreamDash::setDice(1);  // the last die
        qb::setStoredInt("probe_coins", qb::ItemCoins::count());
        eng::RefPtr<LayerDreamDash> board = openBoard(harness);
        board->press(LayerDreamDash::kTagThrow);
        // The walk starts at 1.5 s and takes at least two steps, so it ends at 1.9 s at the
        // earliest; 1.8 s is before that for any dice.
        harness.step(1.5 + 0.3);  // the pawn is on its way
        killNow(harness.dataDir());
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    qbtest::reopenStore(dir);
    ASSERT_EQ(LayerDreamDash::board(), 2) << "the walk was cut short";
    // The die is gone although the walk never finished, because the throw is stored at its tap.
    // The meter stored with it is what makes the tier owed on reopening.
    ASSERT_EQ(LayerDreamDash::getDice(), 0);
    eng::RefPtr<LayerDreamDash> board = openBoard(harness);
    // Busy from the start, so a tap cannot begin a new throw ahead of the payout.
    EXPECT_TRUE(board->isBusy()) << "no throw before the owed tier";
    harness.step(1.0);
    EXPECT_EQ(LayerDreamDash::board(), 3);
    EXPECT_EQ(qb::ItemCoins::count(), qb::getStoredInt("probe_coins", -1) + 21000);
    harness.step(8.0);
    // Checked again after the show, which must add nothing to the payment.
    EXPECT_EQ(qb::ItemCoins::count(), qb::getStoredInt("probe_coins", -1) + 21000) << "once";
    std::filesystem::remove_all(dir);
}

TEST(DreamDashBoard, AnUnpaidTierIsPaidOnceWhenTheBoardOpens) {
    qbtest::Harness harness;
    startEvent();
    qb::setStoredBool("firstDashTool", true);
    setSlots(qb::kItemUndo);
    qb::setStoredInt("show_reward_times", 0);
    // Five coins past the first tier with no tier marked as paid: the state left when a throw was
    // stored but its reward was not.
    qb::setStoredInt("collect_money", LayerDreamDash::moneyData[0] + 5);
    LayerDreamDash::setDice(0);
    {
        eng::RefPtr<LayerDreamDash> board = openBoard(harness);
        harness.step(1.0);
        EXPECT_EQ(LayerDreamDash::paidTiers(), 1);
        EXPECT_GE(LayerDreamDash::getDice(), 1) << "the tier's dice";
        board->removeFromParent();
    }
    // Gives whatever the first opening set going time to end, so that the dice count read next is
    // final.
    harness.step(6.0);
    const int dice = LayerDreamDash::getDice();
    eng::RefPtr<LayerDreamDash> again = openBoard(harness);
    harness.step(1.0);
    EXPECT_EQ(LayerDreamDash::paidTiers(), 1) << "paid once";
    // The meter is still past the first tier; the stored count of paid tiers is what stops a
    // second payment.
    EXPECT_EQ(LayerDreamDash::getDice(), dice);
}

TEST(DreamDashBoard, APendingPurchaseBonusIsShownWhenTheBoardOpens) {
    qbtest::Harness harness;
    startEvent();
    LayerDreamDash::setDice(1);
    // A last bonus at time 0 lies more than a day back, so closing the pack popup makes a new
    // bonus pending.
    qb::setStoredInt("intervalFirstBuyTime", 0);
    LayerDreamDash::onDicePackClosed();
    openBoard(harness);
    // 1 die plus the bonus of 5, credited within the single frame that openBoard runs.
    EXPECT_EQ(LayerDreamDash::getDice(), 6);
    EXPECT_FALSE(LayerDreamDash::hasPendingFirstGift());
}

TEST(DreamDashBoard, ClosingTheBoardLetsTheEntryChainGoOn) {
    qbtest::Harness harness;
    startEvent();
    PostCounter chain(qb::SceneHome::kCheckShowLayer);
    eng::RefPtr<LayerDreamDash> board = openBoard(harness);
    board->press(LayerDreamDash::kTagClose);
    harness.step(1.0);
    EXPECT_EQ(board->getParent(), nullptr);
    EXPECT_EQ(chain.posts, 1);
    EXPECT_EQ(qb::SceneHome::layerToShow, LayerDreamDash::kLayerBoardSelect);
}

TEST(DreamDashMap, BoardsShowFinishedCurrentAndLocked) {
    using S = qb::LayerDreamDashLevels::BoardState;
    struct Case {
        int board, current;
        S state;
    };
    // Only the order of the two numbers decides: boards below the current one are finished, the
    // equal one is current and those above are locked.
    for (const Case& c : {Case{0, 0, S::Current}, Case{1, 0, S::Locked}, Case{0, 3, S::Finished},
                          Case{3, 3, S::Current}, Case{4, 3, S::Locked}}) {
        EXPECT_EQ(qb::LayerDreamDashLevels::stateOf(c.board, c.current), c.state)
            << c.board << " " << c.current;
    }
}

TEST(DreamDashMap, AFinishedSeriesPaysOnceAndTheNewBoardOpens) {
    qbtest::Harness harness;
    startEvent();
    qb::setStoredBool("showDreamDashLevelGuide", true);
    // Board 4 is the last of the series, so completing it also makes the series prize due.
    qb::setStoredInt("dice_level_1", 4);
    const int coins = qb::ItemCoins::count();
    LayerDreamDash::completeBoard();
    // Measured apart from the series prize, so that the 60000 credited by the map can be checked
    // alone.
    const int paidBoard = qb::ItemCoins::count() - coins;
    PostCounter chain(qb::SceneHome::kCheckShowLayer);
    eng::RefPtr<qb::LayerDreamDashLevels> map(qb::LayerDreamDashLevels::create());
    harness.scene()->addChild(map.get());
    EXPECT_EQ(qb::ItemCoins::count() - coins - paidBoard, 60000) << "credited when the map opens";
    // The default is true, so a missing key would fail this check as well; the flag has to be
    // stored as false.
    EXPECT_FALSE(qb::getStoredBool("showDiceLevelAni", true));
    EXPECT_EQ(map->shownState(0), qb::LayerDreamDashLevels::BoardState::Locked) << "until it unlocks";
    // The buttons count from 1, so this is board 0. The map still being in the scene shows that
    // the tap was ignored.
    map->press(1);
    EXPECT_EQ(map->getParent(), harness.scene()) << "no tap while it unlocks";
    harness.step(2.2);
    EXPECT_EQ(map->shownState(0), qb::LayerDreamDashLevels::BoardState::Current);
    // Board 2 lies beyond the current board 0.
    map->press(3);
    EXPECT_EQ(map->getParent(), harness.scene()) << "a locked board does nothing";
    map->press(1);
    harness.step(1.0);
    EXPECT_EQ(map->getParent(), nullptr);
    EXPECT_EQ(qb::SceneHome::layerToShow, LayerDreamDash::kLayerBoard);
    EXPECT_EQ(chain.posts, 1);
    // The prize was collected when the map opened, so asking again gives nothing.
    EXPECT_EQ(LayerDreamDash::collectSeriesPrize(), 0);
}

TEST(DreamDashMap, TheFirstOpeningShowsTheGuideThenTheIconGoesStraightToTheBoard) {
    qbtest::Harness harness;
    startEvent();
    LayerDreamDash::openEvent();
    EXPECT_EQ(qb::SceneHome::layerToShow, LayerDreamDash::kLayerBoardSelect);
    auto* map = qb::LayerDreamDashLevels::create();
    harness.scene()->addChild(map);
    EXPECT_TRUE(map->getChildByName("hand"));
    // Building the map has shown the guide and marked it as seen; from then on the event opens the
    // board directly.
    LayerDreamDash::openEvent();
    EXPECT_EQ(qb::SceneHome::layerToShow, LayerDreamDash::kLayerBoard);
}

TEST(DreamDashWinPanel, TicketsFillTheBarAndRestartPastTwelve) {
    qbtest::Harness harness;
    startEvent();
    struct Case {
        int tickets, stars, dice;
        float percent;
        int badge;
    };
    // The bar shows tickets within the current dozen: 11 + 3 = 14 leaves 2 of 12, while 4 + 2
    // fills half. A full dozen promises 3 dice on top of those in hand, so 14 tickets and 2 dice
    // give 5.
    for (const Case& c :
         {Case{11, 3, 2, 2 * 100.0f / 12, 5}, Case{4, 2, 0, 50.0f, 0}, Case{0, 3, 1, 25.0f, 1}}) {
        qb::setStoredInt("dream_ticket", c.tickets);
        LayerDreamDash::setDice(c.dice);
        qb::LayerDreamDashWin::startCount = c.stars;
        auto* panel = qb::LayerDreamDashWin::create();
        harness.scene()->addChild(panel);
        EXPECT_FALSE(panel->isVisible()) << "shown by the won screen";
        panel->show();
        EXPECT_TRUE(panel->isVisible());
        harness.step(2.0);
        // The dozen is not taken off here; the stored count simply grows by the stars won, to 14
        // in the first case.
        EXPECT_EQ(LayerDreamDash::getTickets(), c.tickets + c.stars);
        EXPECT_NEAR(panel->shownPercent(), c.percent, 0.01f) << c.tickets << " + " << c.stars;
        EXPECT_EQ(LayerDreamDash::dicePromised(), c.badge);
        panel->removeFromParent();
    }
}

TEST(DreamDashIcon, BadgeCountsTheDiceTheTicketsWillGive) {
    qbtest::Harness harness;
    startEvent();
    auto* place = eng::Node::create();
    harness.scene()->addChild(place);
    auto* icon = qb::LayerDreamIcon::create();
    LayerDreamDash::setDice(0);
    qb::setStoredInt("dream_ticket", 0);
    icon->attachTo(place, harness.scene());
    EXPECT_FALSE(icon->getChildByName("badge")->isVisible());
    // Written straight to the store with no post, so the icon has to notice it by itself within
    // the next 1.1 s.
    qb::setStoredInt("dream_ticket", 12);
    harness.step(1.1);
    EXPECT_TRUE(icon->getChildByName("badge")->isVisible());
    EXPECT_TRUE(place->isVisible());
    qb::setStoredBool("showDreamDashLevelGuide", true);
    // This is static and may still hold a value from an earlier test, so it is cleared to make
    // sure the tap sets it.
    qb::SceneHome::layerToShow = 0;
    harness.tap(icon->getChildByName("Button_Main"));
    EXPECT_EQ(qb::SceneHome::layerToShow, LayerDreamDash::kLayerBoard) << "a tap opens the event";
    eng::KeyValueStore::getInstance()->setDoubleForKey("dream_endTime", qb::getGameSeconds() - 5);
    harness.step(1.1);
    EXPECT_FALSE(place->isVisible()) << "hidden once the event is over";
}

}  // namespace

namespace {

TEST(DreamDashHome, TheHomeOpensTheBoardAndTheMapOnRequest) {
    qbtest::Harness harness;
    startEvent();
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    // The frames let the director make the home scene current, so that harness.scene() returns it
    // below.
    harness.frames(2);
    qb::SceneHome::showLayer(LayerDreamDash::kLayerBoard);
    harness.frames(1);
    EXPECT_NE(harness.scene()->getChildByName(LayerDreamDash::kName), nullptr);
    qb::SceneHome::showLayer(LayerDreamDash::kLayerBoardSelect);
    harness.frames(1);
    EXPECT_NE(harness.scene()->getChildByName(qb::LayerDreamDashLevels::kName), nullptr);
}

}  // namespace

namespace {

TEST(DreamDashSale, ThePackPopupShowsWhatWasCreditedAndOwesTheBonusOnceADay) {
    qbtest::Harness harness;
    startEvent();
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.frames(2);
    PostCounter gift(LayerDreamDash::kFirstGift);
    const int dice = LayerDreamDash::getDice();
    // Both balances are read before the purchase, so that the checks compare gains and do not
    // depend on what the event or the home scene starts with.
    const int moves = qb::Inventory::getCount(qb::kItemAddFiveMoves);
    qb::LayerCoinsStore::setItemBought(22, true);
    harness.step(1.5);
    // The cast gives null both when no popup is there and when the name belongs to another type,
    // so one check covers both.
    auto* popup = dynamic_cast<qb::LayerSaleDreamDashComplete*>(
        harness.scene()->getChildByName(qb::LayerSaleDreamDashComplete::kName));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->shownSlots(), 4) << "dice and the three boosters of the pack";
    EXPECT_EQ(LayerDreamDash::getDice() - dice, 20);
    EXPECT_EQ(qb::Inventory::getCount(qb::kItemAddFiveMoves) - moves, 11);
    popup->press(qb::LayerSaleDreamDashComplete::kTagClose);
    // The bonus is announced only after the popup is closed, hence the wait before counting posts.
    harness.step(0.5);
    EXPECT_EQ(gift.posts, 1);
    qb::LayerCoinsStore::setItemBought(20, true);
    harness.step(1.5);
    // Looked up again, as the closed popup is gone and the second purchase opens a new one.
    popup = dynamic_cast<qb::LayerSaleDreamDashComplete*>(
        harness.scene()->getChildByName(qb::LayerSaleDreamDashComplete::kName));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->shownSlots(), 3);
    popup->press(qb::LayerSaleDreamDashComplete::kTagClose);
    harness.step(0.5);
    EXPECT_EQ(gift.posts, 1) << "a second pack within a day owes no second bonus";
}

}  // namespace
