/*
 * Checks the event's rules in LayerDreamDash by planting stored values, calling its static
 * functions and comparing what they return, what the store then holds and how many notifications
 * went out. The event's state is kept under string keys, so a test can set up a situation without
 * playing to it, and the key names here have to match the ones the class reads. Times are stored
 * as absolute game seconds, which is why the tests add offsets to the current clock. Several tests
 * are tables of rows whose values sit on both sides of a limit. Where a test uses a harness, it
 * creates it before touching the store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "board/level_config.h"
#include "core/game_clock.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/scene.h"
#include "events/boards/layer_dream_dash.h"
#include "harness.h"
#include "killed_child.h"
#include "post_counter.h"

namespace {

using qbtest::PostCounter;

using qb::LayerDreamDash;

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

// Stores the end as an absolute time, so 0 means that the event ends this very second, which the
// rules count as over.
void startEvent(int secondsLeft) {
    store().setDoubleForKey("dream_endTime", qb::getGameSeconds() + secondsLeft);
}

// The event runs while 1 to 432000 seconds are left; outside that, getTimeLeft gives -1 and
// nothing opens. Within it, the board opens by itself either at the very start or with 12 tickets,
// and in both cases only if more than 1020 seconds have passed since the last opening.
TEST(DreamDashModel, WindowAndAutoShow) {
    qbtest::Harness harness;
    struct Case {
        int left;  // seconds to the stored end
        int tickets;
        int shownAgo;  // seconds since the last opening, 0 = never opened
        int timeLeft;
        bool autoShow;
    };
    // The limits, in numbers: 432000 - 431986 = 14 seconds gone still counts as the start, 15
    // seconds gone does not. An opening 1020 seconds ago blocks the next one, 1021 does not.
    const Case cases[] = {
        {432000, 0, 0, 432000, true},  // the first 15 s of the event
        {431986, 0, 0, 431986, true},
        {431985, 0, 0, 431985, false},
        {431990, 0, 1020, 431990, false},  // opened too recently
        {431990, 0, 1021, 431990, true},
        {5000, 12, 0, 5000, true},  // a full ticket bar
        {5000, 12, 1000, 5000, false},
        {5000, 11, 0, 5000, false},
        {432001, 12, 0, -1, false},  // an end too far ahead: not running
        {0, 12, 0, -1, false},
    };
    for (const Case& c : cases) {
        startEvent(c.left);
        qb::setStoredInt("dream_ticket", c.tickets);
        // "Never opened" has to be stored as a plain 0. Subtracting a shownAgo of 0 would store
        // the current time, which means opened just now.
        qb::setStoredInt("dream_showtime", c.shownAgo == 0 ? 0 : qb::getGameSeconds() - c.shownAgo);
        EXPECT_EQ(LayerDreamDash::getTimeLeft(), c.timeLeft) << c.left;
        EXPECT_EQ(LayerDreamDash::canAutoShow(), c.autoShow)
            << c.left << " " << c.tickets << " " << c.shownAgo;
    }
    // The last row left dream_showtime at 0, so finding the current time here shows that the call
    // wrote it.
    LayerDreamDash::markShown();
    EXPECT_EQ(qb::getStoredInt("dream_showtime", 0), qb::getGameSeconds());
}

// Every key gets a used-looking value first, so one that reset forgets shows up below.
TEST(DreamDashModel, ResetStartsSeriesOneWithThreeDice) {
    qbtest::Harness harness;
    qb::setStoredInt("m_arrowIndex", 17);
    qb::setStoredInt("show_reward_times", 2);
    qb::setStoredInt("dice_index", 3);
    qb::setStoredInt("dice_level_1", 4);
    qb::setStoredInt("dice_count", 0);
    qb::setStoredInt("dream_ticket", 9);
    qb::setStoredInt("collect_money", 2500);
    qb::setStoredInt("gold_star_0", 3000);
    qb::setStoredBool("initDeamData", true);
    qb::setStoredBool("showDiceLevelAni", true);
    LayerDreamDash::reset();
    EXPECT_EQ(LayerDreamDash::series(), 1);
    EXPECT_EQ(LayerDreamDash::board(), 0);
    EXPECT_EQ(LayerDreamDash::square(), 0);
    EXPECT_EQ(LayerDreamDash::paidTiers(), 0);
    EXPECT_EQ(LayerDreamDash::getDice(), 3);
    EXPECT_EQ(LayerDreamDash::getTickets(), 0);
    EXPECT_EQ(LayerDreamDash::meterCoins(), 0);
    EXPECT_EQ(LayerDreamDash::bonusPot(), 0);
    // The fallback passed here is true, so reset has to store false; merely deleting the key would
    // read as true and fail.
    EXPECT_FALSE(qb::getStoredBool("initDeamData", true));
    EXPECT_FALSE(qb::getStoredBool("showDiceLevelAni", true));
    // No end time was stored by this test: reset itself starts a full event of 432000 seconds,
    // five days.
    EXPECT_EQ(LayerDreamDash::getTimeLeft(), 432000);
    // Reset also opens a gift window of 600 seconds straight away.
    EXPECT_EQ(static_cast<int>(store().getDoubleForKey("giftTime_endTime", 0)), qb::getGameSeconds() + 600);
}

// Twelve tickets buy three dice and the remainder stays: 14 tickets with 3 dice give 6 dice and 2
// tickets. Two batches at once (24 tickets) still post a single notification, and an incomplete
// batch posts none.
TEST(DreamDashModel, TicketsBecomeDiceInBatchesOfTwelve) {
    qbtest::Harness harness;
    struct Case {
        int tickets, dice, promised, diceAfter, ticketsAfter, posts;
    };
    const Case cases[] = {
        {14, 3, 6, 6, 2, 1},
        {11, 3, 3, 3, 11, 0},
        {24, 0, 6, 6, 0, 1},
        {12, 5, 8, 8, 0, 1},
    };
    for (const Case& c : cases) {
        qb::setStoredInt("dream_ticket", c.tickets);
        qb::setStoredInt("dice_count", c.dice);
        // The promise is read before the conversion and has to equal the dice held after it; with
        // 11 tickets it is just the dice already there.
        EXPECT_EQ(LayerDreamDash::dicePromised(), c.promised) << c.tickets;
        // Created anew for each row, so the count covers this row's conversion alone.
        PostCounter posted(LayerDreamDash::kDiceChanged);
        LayerDreamDash::convertTickets();
        EXPECT_EQ(LayerDreamDash::getDice(), c.diceAfter) << c.tickets;
        EXPECT_EQ(LayerDreamDash::getTickets(), c.ticketsAfter) << c.tickets;
        EXPECT_EQ(posted.posts, c.posts) << c.tickets;
    }
}

TEST(DreamDashModel, SpendingADieNeedsOneAndPostsNothing) {
    qbtest::Harness harness;
    // Listens from before the first setDice, so the zero below covers setDice as well as both
    // calls of spendDie.
    PostCounter posted(LayerDreamDash::kDiceChanged);
    LayerDreamDash::setDice(1);
    EXPECT_TRUE(LayerDreamDash::spendDie());
    EXPECT_EQ(LayerDreamDash::getDice(), 0);
    EXPECT_FALSE(LayerDreamDash::spendDie()) << "no throw without a die";
    EXPECT_EQ(LayerDreamDash::getDice(), 0);
    EXPECT_EQ(posted.posts, 0);
    // Written straight to the store to get a negative count past the class's own setters.
    qb::setStoredInt("dice_count", -4);
    EXPECT_EQ(LayerDreamDash::getDice(), 0) << "a negative stored count reads as none";
    LayerDreamDash::setDice(3);
    LayerDreamDash::addDice(-5);
    EXPECT_EQ(LayerDreamDash::getDice(), 0);
    EXPECT_EQ(posted.posts, 1) << "a clamped add still posts";
}

// The cycle is 600 seconds open, then 600 closed, and it starts at level 50. Asking for the time
// left is not a pure read: when a new window is due, getGiftTimeLeft stores its end as well, so
// the rows check both the answer and the stored value.
TEST(DreamDashModel, GiftWindowsOfTenMinutesWithTenMinutesBetween) {
    qbtest::Harness harness;
    qb::LevelConfig::setCurrentLevel(49);
    EXPECT_EQ(LayerDreamDash::getGiftTimeLeft(), -1);
    EXPECT_FALSE(store().hasKey("giftTime_endTime")) << "nothing written below level 50";

    qb::LevelConfig::setCurrentLevel(50);
    // Read once for all rows, so the expected ends hold only while the clock stands still during
    // the loop.
    const int now = qb::getGameSeconds();
    struct Case {
        int endFromNow;  // stored end relative to now; 0 = no window stored
        int left;
        int storedEndFromNow;
    };
    // An end at now - 599 is still in the pause and stays as stored, while now - 600 is replaced
    // by now + 600. An end 601 seconds ahead is longer than any window, so it reads as closed and
    // is left alone.
    const Case cases[] = {
        {0, 600, 600},                       // no window yet: a fresh one
        {250, 250, 250},                     // inside a window
        {601, -1, 601},                      // an end too far ahead
        {-300, -1, -300},                    // 300 s after a window ended
        {-599, -1, -599}, {-600, 600, 600},  // 600 s after: a new window
    };
    for (const Case& c : cases) {
        store().setDoubleForKey("giftTime_endTime", c.endFromNow == 0 ? 0.0 : now + c.endFromNow);
        EXPECT_EQ(LayerDreamDash::getGiftTimeLeft(), c.left) << c.endFromNow;
        EXPECT_EQ(static_cast<int>(store().getDoubleForKey("giftTime_endTime", 0)), now + c.storedEndFromNow)
            << c.endFromNow;
    }
    qb::setStoredBool("showGiftTime", true);
    qb::setStoredBool("getGiftTime", true);
    LayerDreamDash::clearGiftWindow();
    EXPECT_FALSE(qb::getStoredBool("showGiftTime", true));
    EXPECT_FALSE(qb::getStoredBool("getGiftTime", true));
    EXPECT_EQ(LayerDreamDash::getGiftTimeLeft(), 600) << "a cleared window opens anew";
}

// Stored numbers may lie outside the tables, so the getters clamp them: boards to 0..4, squares to
// 0..29, paid tiers to at most 2 and the series to at least 1.
TEST(DreamDashModel, StoredIndicesReadWithinTheBoard) {
    qbtest::Harness harness;
    struct Case {
        const char* key;
        int stored;
        // A pointer to a static getter, so that one loop can check different getters.
        int (*read)();
        int expected;
    };
    const Case cases[] = {
        {"dice_level_1", 9, &LayerDreamDash::board, 4},
        {"dice_level_1", -2, &LayerDreamDash::board, 0},
        {"m_arrowIndex", 57, &LayerDreamDash::square, 29},
        {"m_arrowIndex", -3, &LayerDreamDash::square, 0},
        {"show_reward_times", 7, &LayerDreamDash::paidTiers, 2},
        {"dice_index", 0, &LayerDreamDash::series, 1},
        {"dice_level_old", 12, &LayerDreamDash::finishedBoard, 4},
    };
    for (const Case& c : cases) {
        qb::setStoredInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key << "=" << c.stored;
        // Removes the odd value so that it cannot influence a later row.
        store().deleteValueForKey(c.key);
    }
    qb::setStoredInt("dice_level_1", 40);
    EXPECT_EQ(LayerDreamDash::tierReached(), 0) << "the tables are read at the clamped board";
}

TEST(DreamDashModel, TokenWrapsPastTheLastSquare) {
    struct Case {
        int from, steps, to;
    };
    // There are 30 squares, so 27 + 5 = 32 lands on 2. A start off the board is clamped before the
    // steps are added: 45 becomes 29, and 29 + 2 = 31 lands on 1. Wrapping 45 + 2 directly would
    // give 17.
    const Case cases[] = {{0, 6, 6}, {27, 5, 2}, {24, 6, 0}, {29, 12, 11}, {45, 2, 1}};
    for (const Case& c : cases) EXPECT_EQ(LayerDreamDash::squareAfter(c.from, c.steps), c.to) << c.from;
}

TEST(DreamDashModel, MeterTiersPayIntoTheBonusPot) {
    qbtest::Harness harness;
    LayerDreamDash::reset();
    qb::setStoredInt("dice_level_1", 1);  // tiers of 900
    struct Step {
        int addCoins, tier;
    };
    // The meter goes 899, 900, 1800, 2699, 2700. tierReached names a tier that is reached but not
    // yet paid, so 2699 gives 0 although two tiers lie below it.
    const Step steps[] = {{899, 0}, {1, 1}, {900, 2}, {899, 0}, {1, 3}};
    for (const Step& s : steps) {
        LayerDreamDash::addMeterCoins(s.addCoins);
        EXPECT_EQ(LayerDreamDash::tierReached(), s.tier) << LayerDreamDash::meterCoins();
        // The third tier is left unpaid, so the 3000 in the pot below comes from the first two.
        if (s.tier == 1 || s.tier == 2) LayerDreamDash::payTier();
    }
    EXPECT_EQ(LayerDreamDash::paidTiers(), 2);
    EXPECT_EQ(LayerDreamDash::bonusPot(), 3000);
}

// The payment is a fixed prize for the board plus its bonus pot: 15000 + 3000 on board 1, 12000 +
// 0 on board 0, 25000 + 1500 on board 4. After board 4 the index returns to 0 and the series goes
// up by one.
TEST(DreamDashModel, CompletionPaysAndAdvancesTheBoard) {
    qbtest::Harness harness;
    struct Case {
        int board, bonus, paid, nextBoard, nextSeries;
        bool seriesOwed;
    };
    const Case cases[] = {
        {1, 3000, 18000, 2, 1, false},
        {0, 0, 12000, 1, 1, false},  // no bonus: the board still advances
        {4, 1500, 26500, 0, 2, true},
    };
    for (const Case& c : cases) {
        LayerDreamDash::reset();
        qb::setStoredInt("dice_level_1", c.board);
        qb::setStoredInt("gold_star_" + std::to_string(c.board), c.bonus);
        // Leftover coins in the next board's pot, so the zero expected later proves that
        // completing a board clears the pot it moves on to.
        qb::setStoredInt("gold_star_" + std::to_string(c.nextBoard), 700);
        qb::setStoredInt("show_reward_times", 2);
        LayerDreamDash::addMeterCoins(5000);
        const int coins = qb::ItemCoins::count();
        EXPECT_EQ(LayerDreamDash::completeBoard(), c.paid) << c.board;
        EXPECT_EQ(qb::ItemCoins::count() - coins, c.paid) << "credited when decided";
        EXPECT_EQ(LayerDreamDash::series(), c.nextSeries);
        EXPECT_EQ(LayerDreamDash::board(), c.nextBoard);
        EXPECT_EQ(LayerDreamDash::bonusPot(), 0) << "the next board's pot starts empty";
        EXPECT_EQ(LayerDreamDash::meterCoins(), 0);
        EXPECT_EQ(LayerDreamDash::paidTiers(), 0);
        EXPECT_EQ(LayerDreamDash::finishedBoard(), c.board);
        EXPECT_TRUE(qb::getStoredBool("showDiceLevelAni", false));
        EXPECT_EQ(qb::getStoredBool("bCompleteAllBoards", false), c.seriesOwed);
    }
    // The last row finished board 4 and left the series prize owed. It is separate from the
    // board's 26500 and is credited only on collection.
    const int coins = qb::ItemCoins::count();
    EXPECT_EQ(LayerDreamDash::collectSeriesPrize(), 60000);
    EXPECT_EQ(LayerDreamDash::collectSeriesPrize(), 0) << "paid once";
    EXPECT_EQ(qb::ItemCoins::count() - coins, 60000);
}

TEST(DreamDashModel, CompletionSurvivesAStopRightAfterIt) {
    int coinsBefore = 0;
    // The board is completed as the last act before the kill, so the new board and the coins must
    // both be in the store by the time completeBoard returns.
    const std::string dir = qbtest::runAndKill([&coinsBefore](qbtest::Harness&) {
        LayerDreamDash::reset();
        qb::setStoredInt("dice_level_1", 2);
        qb::setStoredInt("gold_star_2", 3000);
        coinsBefore = qb::ItemCoins::count();
        LayerDreamDash::completeBoard();
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    // Reads the killed run's data in place of the new harness's own, so the checks below see only
    // what was saved.
    qbtest::reopenStore(dir);
    EXPECT_EQ(LayerDreamDash::board(), 3);
    // Board 2 pays 18000 plus the 3000 in its pot.
    EXPECT_EQ(qb::ItemCoins::count(), qb::ItemCoins::kFreshInstallCoins + 21000);
    std::filesystem::remove_all(dir);
}

TEST(DreamDashModel, PurchaseBonusWaitsForTheBoard) {
    qbtest::Harness harness;
    PostCounter posted(LayerDreamDash::kFirstGift);
    LayerDreamDash::setDice(2);
    LayerDreamDash::onDicePackClosed();
    EXPECT_TRUE(LayerDreamDash::hasPendingFirstGift()) << "no board open: the bonus is kept";
    EXPECT_EQ(posted.posts, 1);
    // 86000 seconds is short of a day; the 400 added further down make exactly 86400, which is
    // enough for the next bonus.
    harness.advanceClock(86000);
    LayerDreamDash::onDicePackClosed();
    EXPECT_EQ(posted.posts, 1) << "one bonus a day";
    // Collecting returns the dice given, 2 + 5 = 7 in all, and empties the pending bonus, so the
    // one found at the end must be new.
    EXPECT_EQ(LayerDreamDash::collectFirstGift(), 5);
    EXPECT_EQ(LayerDreamDash::getDice(), 7);
    EXPECT_EQ(LayerDreamDash::collectFirstGift(), 0);
    EXPECT_FALSE(LayerDreamDash::hasPendingFirstGift());
    harness.advanceClock(400);
    LayerDreamDash::onDicePackClosed();
    EXPECT_TRUE(LayerDreamDash::hasPendingFirstGift());
}

}  // namespace
