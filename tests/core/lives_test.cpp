/*
 * Checks the life counter, its timed refill and the two popups built on them, using a simulated
 * clock and a scene driven by the harness. The rule tests change lives through LayerLives or write
 * the stored values directly, move the clock, and compare the count, the stored refill start and
 * the returned seconds. The popup tests open a layer in the scene, then step or tap it and read
 * its labels, the stored balances and the scene's children. Both groups share the stored keys for
 * lives and refill start, so a test that writes one directly often has to set the other as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/layer_lives.h"
#include "core/layer_lives_refill.h"
#include "core/layer_message.h"
#include "core/localisation.h"
#include "core/user_store.h"
#include "eng/ui/text.h"
#include "eng/ui/widget.h"
#include "popup_fixture.h"

namespace {

using qb::LayerLives;
using qb::LayerLivesRefill;

// A null node or one of another type gives a marker string, so a missing label shows up as a
// readable mismatch instead of a crash on a null pointer.
std::string textOf(eng::Node* node) {
    auto* text = dynamic_cast<eng::ui::Text*>(node);
    return text ? text->getString() : "<not a text>";
}

class LivesTest : public qbtest::PopupTest {
  protected:
    // Zero means that no refill is running; otherwise this is the game second from which the
    // current interval counts.
    int refillStart() { return qb::getStoredInt("lose_lives_time", 0); }
};

TEST_F(LivesTest, LosingTheFirstLifeStartsTheRefillAndLaterLossesKeepIt) {
    EXPECT_EQ(LayerLives::getLives(), 5);
    const int t = qb::getGameSeconds();
    LayerLives::setLives(4);
    EXPECT_EQ(refillStart(), t);
    harness_.advanceClock(30);
    LayerLives::setLives(3);
    EXPECT_EQ(refillStart(), t) << "a running refill is not restarted";
    // Out-of-range counts are clamped rather than refused: 9 is stored as 5 and -2 as 0.
    LayerLives::setLives(9);
    EXPECT_EQ(LayerLives::getLives(), 5);
    LayerLives::setLives(-2);
    EXPECT_EQ(LayerLives::getLives(), 0);
}

// An interval has to be exceeded, not just reached: 1800 s credits nothing and 1801 s credits one
// life. Several intervals are credited in one call, so 5000 s with 2 lives gives 5000 / 1800 = 2
// whole intervals and 4 lives. The 1400 s left over are dropped, because the next interval starts
// from now.
TEST_F(LivesTest, RefillCreditsPassedIntervalsOnTheClock) {
    struct Row {
        const char* what;
        int lives;    // after losing from 5 at the start
        int elapsed;  // seconds later
        // Seconds left in the running interval, such as 1800 - 100 = 1700, or -1 once the interval
        // has been reached, even if a new one has just been started.
        int result;   // updateLifeRefill
        int livesAfter;
        bool clockCleared;
        bool restartedNow;
    };
    const Row rows[] = {
        {"countdown", 4, 100, 1700, 4, false, false},
        {"exactly one interval waits", 4, 1800, -1, 4, false, false},
        {"one second later the life is back", 4, 1801, -1, 5, true, false},
        {"one of two lives back, the next interval from now", 3, 1801, -1, 4, false, true},
        {"two intervals in 5,000 s", 2, 5000, -1, 4, false, true},
        {"never above five", 1, 100000, -1, 5, true, false},
    };
    for (const Row& r : rows) {
        // Both values are written directly so that every row begins full with no refill running.
        // The setLives call below is then a loss from five, which is what records the start.
        qb::setStoredInt("livesNum", 5);
        qb::setStoredInt("lose_lives_time", 0);
        const int start = qb::getGameSeconds();
        LayerLives::setLives(r.lives);
        harness_.advanceClock(r.elapsed);
        EXPECT_EQ(LayerLives::updateLifeRefill(), r.result) << r.what;
        EXPECT_EQ(LayerLives::getLives(), r.livesAfter) << r.what;
        // Three outcomes: zero when the lives are full again, the current second when a life came
        // back but some are still missing, and the original start when nothing was credited.
        const int expectedStart = r.clockCleared ? 0 : r.restartedNow ? qb::getGameSeconds() : start;
        EXPECT_EQ(refillStart(), expectedStart) << r.what;
    }
}

TEST_F(LivesTest, TwoLossesComeBackOneIntervalAfterAnother) {
    LayerLives::setLives(4);
    harness_.advanceClock(30);
    LayerLives::setLives(3);
    // Together with the 30 s above this makes 1801 s since the first loss, so the second loss has
    // not delayed the first life. The second life then needs a whole interval of its own, counted
    // from the update that credited the first.
    harness_.advanceClock(1801 - 30);
    LayerLives::updateLifeRefill();
    EXPECT_EQ(LayerLives::getLives(), 4);
    harness_.advanceClock(1801);
    LayerLives::updateLifeRefill();
    EXPECT_EQ(LayerLives::getLives(), 5);
    EXPECT_EQ(refillStart(), 0);
}

TEST_F(LivesTest, AClockGoneBackCreditsNothingAndKeepsTheStart) {
    LayerLives::setLives(4);
    const int start = refillStart();
    harness_.advanceClock(-500);
    // The elapsed time is negative here. The start must survive, or setting the clock back would
    // lose the progress of the running interval.
    EXPECT_EQ(LayerLives::updateLifeRefill(), -1);
    EXPECT_EQ(LayerLives::getLives(), 4);
    EXPECT_EQ(refillStart(), start);
}

TEST_F(LivesTest, TheRefillPerkShortensTheInterval) {
    // The pairs fit 1800 * 100 / (100 + perk), rounded down: a perk of 33 gives 180000 / 133 =
    // 1353.
    for (auto [perk, interval] : {std::pair{0, 1800}, {20, 1500}, {50, 1200}, {100, 900}, {33, 1353}}) {
        qb::setStoredInt("booster_count34", perk);
        EXPECT_EQ(LayerLives::getRefillInterval(), interval) << perk;
    }
}

TEST_F(LivesTest, UnlimitedLivesExtendAndFillTheLives) {
    LayerLives::setLives(1);
    LayerLives::addUnlimitedLivesTime(1200);
    EXPECT_TRUE(LayerLives::hasUnlimitedLives());
    LayerLives::addUnlimitedLivesTime(3600);
    // A second grant is added to the time still left instead of replacing it: 1200 + 3600 = 4800
    // s, which is 80 minutes.
    EXPECT_EQ(LayerLives::getUnlimitedLivesSecondsLeft(), 80 * 60);
    EXPECT_EQ(LayerLives::getUnlimitedLivesEndTime(), qb::getGameSeconds() + 80 * 60);
    EXPECT_EQ(LayerLives::getLives(), 5);
    // The end time itself is already outside the unlimited period, so advancing by exactly the
    // remaining seconds ends it.
    harness_.advanceClock(80 * 60);
    EXPECT_FALSE(LayerLives::hasUnlimitedLives());
    EXPECT_EQ(LayerLives::getUnlimitedLivesSecondsLeft(), 0);
}

// --- the popups ------------------------------------------------------------------------------

class LivesPopupTest : public LivesTest {
  protected:
    // Half a second of scene time passes before the popup is returned, so tests act on it after
    // its opening steps. The scene holds the popup at z-order 10, below the confirmation that a
    // refill adds at 20.
    template <typename T>
    T* open() {
        T* popup = T::create();
        harness_.scene()->addChild(popup, 10);
        harness_.step(0.5);
        return popup;
    }
    eng::Node* child(qb::PopupLayer* popup, int entry) { return popup->getPanelChild(entry); }
};

TEST_F(LivesPopupTest, LivesPopupCountsDownEverySecond) {
    LayerLives::setLives(3);
    LayerLives* popup = open<LayerLives>();
    // The time label sits inside the info node, so it takes a second lookup below the panel child.
    eng::Node* time = qb::childByEntry(child(popup, LayerLives::kEntryInfo), LayerLives::kEntryTime);
    EXPECT_EQ(dynamic_cast<qb::LayerMessage*>(popup), nullptr);
    EXPECT_EQ(popup->getDimLayer()->getOpacity(), 200);
    EXPECT_EQ(textOf(qb::textChild(child(popup, qb::PopupLayer::kEntryTitle))), qb::getStringById(0));
    EXPECT_EQ(textOf(child(popup, LayerLives::kEntryLivesNumber)), "3");
    EXPECT_TRUE(time->isVisible());
    EXPECT_TRUE(child(popup, LayerLives::kEntryNextLife)->isVisible());
    EXPECT_FALSE(child(popup, LayerLives::kEntryStatus)->isVisible());
    EXPECT_FALSE(child(popup, LayerLives::kEntryPerk)->isVisible());
    const std::string before = textOf(time);

    EXPECT_EQ(before, qb::formatDuration(1800));
    // The game clock and the scene's frames move separately: the first changes the time left, the
    // second lets the popup run its periodic refresh. The label needs both to reach 1799.
    harness_.advanceClock(1);
    harness_.step(1.0);
    EXPECT_EQ(textOf(time), qb::formatDuration(1799));

    // The life comes back while the popup is shown.
    qb::setStoredInt("lose_lives_time", qb::getGameSeconds() - 1801);
    // The stored start now lies 1801 s back, just over one interval, so this refresh credits a
    // life and the count goes from 3 to 4.
    harness_.step(1.0);
    EXPECT_EQ(textOf(child(popup, LayerLives::kEntryLivesNumber)), "4");
}

TEST_F(LivesPopupTest, LivesPopupShowsFullAndUnlimitedStates) {
    qb::setStoredInt("booster_count34", 20);
    LayerLives* full = open<LayerLives>();
    EXPECT_TRUE(child(full, LayerLives::kEntryStatus)->isVisible());
    EXPECT_FALSE(child(full, LayerLives::kEntryNextLife)->isVisible());
    EXPECT_TRUE(child(full, LayerLives::kEntryPerk)->isVisible());
    const std::string status = textOf(child(full, LayerLives::kEntryStatus));
    EXPECT_NE(status.find('\n'), std::string::npos) << "the status is spread over two lines: " << status;

    LayerLives::addUnlimitedLivesTime(600);
    full->refresh();
    eng::Node* number = child(full, LayerLives::kEntryLivesNumber);
    // An 8 turned by 90 degrees serves as the infinity sign. The perk line is hidden in this state
    // although the stored perk is still 20.
    EXPECT_EQ(textOf(number), "8");
    EXPECT_FLOAT_EQ(number->getRotation(), 90);
    EXPECT_FALSE(child(full, LayerLives::kEntryPerk)->isVisible());
    EXPECT_FALSE(qb::childByEntry(child(full, LayerLives::kEntryInfo), LayerLives::kEntryTime)->isVisible());
    EXPECT_EQ(textOf(child(full, LayerLives::kEntryStatus)), qb::wrapTextToLines(qb::getStringById(4), 2));
}

TEST_F(LivesPopupTest, RefillPaysWithTheItemFirstThenCoinsAndConfirms) {
    struct Row {
        const char* what;
        int items, coins;
        int itemsAfter, coinsAfter;
        bool refilled;
    };
    const Row rows[] = {
        {"an item is spent before coins", 2, 9000, 1, 9000, true},
        {"without an item, 5,000 coins", 0, 9000, 0, 4000, true},
        {"short of both: the coin store", 0, 4999, 0, 4999, false},
    };
    for (const Row& r : rows) {
        qb::setStoredInt("livesNum", 1);
        qb::setStoredInt("booster_count15", r.items);
        qb::setStoredInt("goldCount", r.coins);
        int* store = countPosts("show_coins_store");
        // The reference keeps the popup alive after it leaves the scene, so isClosing() and
        // getParent() can still be called on it further down.
        eng::RefPtr<LayerLivesRefill> held = open<LayerLivesRefill>();
        LayerLivesRefill* popup = held.get();
        EXPECT_EQ(child(popup, LayerLivesRefill::kEntryItemGroup)->isVisible(), r.items > 0) << r.what;
        EXPECT_EQ(child(popup, LayerLivesRefill::kEntryPriceGroup)->isVisible(), r.items == 0) << r.what;

        harness_.tap(child(popup, LayerLivesRefill::kEntryRefill));
        EXPECT_EQ(qb::Inventory::getCount(15), r.itemsAfter) << r.what;
        EXPECT_EQ(qb::ItemCoins::count(), r.coinsAfter) << r.what;
        EXPECT_EQ(LayerLives::getLives(), r.refilled ? 5 : 1) << r.what;
        EXPECT_EQ(popup->isClosing(), r.refilled) << r.what;
        EXPECT_EQ(*store, r.refilled ? 0 : 1) << r.what;
        // The confirmation is expected as the last child of the scene. When the payment fails the
        // cast gives null, since the refill popup is not a LayerMessage.
        auto* done = dynamic_cast<qb::LayerMessage*>(harness_.scene()->getChildren().back());
        EXPECT_EQ(done != nullptr, r.refilled) << r.what;
        if (done) {
            EXPECT_EQ(done->getLocalZOrder(), 20);
            EXPECT_EQ(textOf(done->getTitleLabel()), qb::getStringById(8));
            harness_.step(0.5);
            EXPECT_EQ(popup->getParent(), nullptr) << "the refill popup has gone";
        }
        // The scene is emptied so that the next row cannot find this row's confirmation as its
        // last child.
        harness_.scene()->removeAllChildren();
    }
}

TEST_F(LivesPopupTest, RefillTappedTwiceChargesOnce) {
    qb::setStoredInt("livesNum", 0);
    qb::setStoredInt("booster_count15", 0);
    qb::setStoredInt("goldCount", 20000);
    LayerLivesRefill* popup = open<LayerLivesRefill>();
    eng::Node* button = child(popup, LayerLivesRefill::kEntryRefill);
    const eng::Vec2 centre = centreOf(button);
    harness_.tapAt(centre);
    ASSERT_TRUE(popup->isClosing());
    // The confirmation covers the button; out of the way, a second tap reaches the closing popup.
    auto* done = dynamic_cast<qb::LayerMessage*>(harness_.scene()->getChildren().back());
    ASSERT_NE(done, nullptr);
    done->removeFromParent();
    // With no lives and 15000 coins left, neither full lives nor a lack of money could stop a
    // second charge. What the tap tests is the closing state alone.
    LayerLives::setLives(0);  // even were the lives lost again at once
    harness_.tapAt(centre);
    EXPECT_EQ(qb::ItemCoins::count(), 15000);
    int messages = 0;
    for (eng::Node* node : harness_.scene()->getChildren())
        messages += dynamic_cast<qb::LayerMessage*>(node) != nullptr;
    EXPECT_EQ(messages, 0) << "no second confirmation";
}

TEST_F(LivesPopupTest, RefillWithFullLivesChargesNothing) {
    qb::setStoredInt("livesNum", 4);
    // Writing livesNum directly does not start a refill, so the start is stored by hand; the 1801
    // s below are counted from it.
    qb::setStoredInt("lose_lives_time", qb::getGameSeconds());
    LayerLivesRefill* popup = open<LayerLivesRefill>();
    auto* button = dynamic_cast<eng::ui::Widget*>(child(popup, LayerLivesRefill::kEntryRefill));
    EXPECT_TRUE(button->isEnabled());

    // The refill clock fills the last life while the popup is open.
    harness_.advanceClock(1801);
    harness_.step(1.0);
    EXPECT_EQ(LayerLives::getLives(), 5);
    EXPECT_FALSE(button->isEnabled());
    harness_.tap(button);
    // The test sets neither coins nor items, so 5000 and 3 are the fixture's starting balances,
    // and either would have paid for a refill.
    EXPECT_EQ(qb::ItemCoins::count(), 5000);
    EXPECT_EQ(qb::Inventory::getCount(15), 3);
    EXPECT_FALSE(popup->isClosing());

    // A tap that arrives before the refresh notices is refused all the same.
    qb::setStoredInt("livesNum", 4);
    popup->refresh();
    // Five is stored after the refresh, so the popup has not reacted to it yet. The refusal
    // therefore has to come from the count at the moment of the tap, not from an earlier update of
    // the button.
    qb::setStoredInt("livesNum", 5);
    harness_.tap(button);
    EXPECT_EQ(qb::Inventory::getCount(15), 3);
    EXPECT_EQ(qb::ItemCoins::count(), 5000);
}

TEST_F(LivesPopupTest, RefillPopupShowsTheShortCountdownAndTheOwnedItems) {
    qb::setStoredInt("booster_count15", 2);
    // Losing lives through setLives starts the interval at the current second, which is why the
    // full 1800 s show as 30:00.
    LayerLives::setLives(2);
    LayerLivesRefill* popup = open<LayerLivesRefill>();
    EXPECT_EQ(textOf(child(popup, LayerLivesRefill::kEntryTime)), "30:00");
    EXPECT_EQ(textOf(child(popup, LayerLivesRefill::kEntryLivesNumber)), "2");
    EXPECT_EQ(textOf(qb::childByEntry(child(popup, LayerLivesRefill::kEntryItemGroup),
                                      LayerLivesRefill::kEntryItemCount)),
              "2 " + qb::getStringById(15));
    EXPECT_EQ(textOf(qb::childByEntry(child(popup, LayerLivesRefill::kEntryPriceGroup),
                                      LayerLivesRefill::kEntryPrice)),
              "5000");
    harness_.tap(child(popup, qb::PopupLayer::kEntryClose));
    EXPECT_TRUE(popup->isClosing());
    EXPECT_EQ(countSound("yk_for_short"), 1);
    // Closing the popup spends nothing: both items are still there.
    EXPECT_EQ(qb::Inventory::getCount(15), 2);
}

}  // namespace
