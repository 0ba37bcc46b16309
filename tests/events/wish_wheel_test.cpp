/*
 * Checks the shared wheel arithmetic in wheel_spin and the wish wheel event that uses it. A spin
 * costs 10 tickets; decideSpin() takes them, counts the spin and raises the best percentage in the
 * store before the wheel turns, and the screen catches up once it has stopped. Buying the pack
 * pays by that best percentage and then starts the run over. The tests set stored values such as
 * wwt (tickets) and wwreward (best percentage) directly and step the harness through the
 * animations.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/director.h"
#include "eng/scene/label.h"
#include "eng/ui/button.h"
#include "events/wheels/layer_wish_wheel.h"
#include "events/wheels/layer_wish_wheel_complete.h"
#include "events/wheels/layer_wish_wheel_keep_spining.h"
#include "events/wheels/layer_wish_wheel_win_progress.h"
#include "events/wheels/node_wish_wheel_ticket.h"
#include "events/wheels/wheel_spin.h"
#include "events/wheels/wish_wheel_icon.h"
#include "formats/name_table.h"
#include "harness.h"
#include "home/layer_coins_store.h"
#include "home/scene_home.h"
#include "killed_child.h"

namespace {

using qb::LayerWishWheel;
namespace wheel_spin = qb::wheel_spin;

// Sets only the end time. Tickets, percentage and spin count keep their stored values, so a test
// that needs fresh ones calls reset() as well.
void startEvent(int secondsLeft = 50000) {
    eng::KeyValueStore::getInstance()->setDoubleForKey(LayerWishWheel::kEndTimeKey,
                                                       qb::getGameSeconds() + secondsLeft);
}

// A draw that hands out `values` in turn (the last one again once they run out).
struct Draws {
    std::vector<long> values;
    size_t next = 0;
    // Because the last value repeats, a loop that draws until it is satisfied can get the same
    // number for ever and needs a limit of its own. values must not be empty.
    long operator()() { return values[std::min(next++, values.size() - 1)]; }
};

LayerWishWheel* openWheel(qbtest::Harness& harness) {
    LayerWishWheel* layer = LayerWishWheel::create();
    harness.scene()->addChild(layer, 0, qb::getNameTableEntry(LayerWishWheel::kNameEntry));
    harness.step(0.5);
    return layer;
}

TEST(WheelSpin, EveryLandingRotationStopsItsSegmentUnderThePointer) {
    for (const bool clockwise : {true, false}) {
        for (int s = 0; s < wheel_spin::kSegments; ++s) {
            const float r = wheel_spin::landingRotation(s, clockwise);
            EXPECT_EQ(wheel_spin::segmentAtPointer(r, clockwise), s) << s << " " << clockwise;
            // Twelve full turns are 4320 degrees. The clockwise wheel gives back at most 7 x 45 =
            // 315 of them, which leaves 4005, still more than eleven turns (3960).
            EXPECT_GE(r, wheel_spin::kFullTurns - 360) << "at least eleven full turns";
            // The wheel's opening turn (45 x segment) agrees with the spin's landing.
            EXPECT_EQ(wheel_spin::segmentAtPointer(-wheel_spin::segmentAngle(s, clockwise), clockwise), s);
        }
    }
    EXPECT_FLOAT_EQ(wheel_spin::landingRotation(3, false), 4320 + 135)
        << "the wish wheel turns by 45 x seg + 4320";
    EXPECT_FLOAT_EQ(wheel_spin::landingRotation(3, true), 4320 - 135)
        << "the treasure wheel by 4320 - 45 x seg";
    // -676 is 44 degrees once whole turns are taken off. The nearest landing is 45, the same place
    // as -315 = -7 x 45, so segment 7 is under the pointer.
    EXPECT_EQ(wheel_spin::segmentAtPointer(-720 + 44, true), 7) << "nearest segment, any number of turns";
}

TEST(WheelSpin, DrawsAgainUntilAllowedAndNeverHangs) {
    // Draws count modulo 8: 16 and 9 give 0 and 1, 2 is refused as well, and 5 comes with the
    // fourth draw.
    Draws draws{{16, 9, 2, 5}};
    EXPECT_EQ(wheel_spin::drawSegment([](int s) { return s == 5; }, std::ref(draws)), 5);
    EXPECT_EQ(draws.next, 4u);
    // A filter that refuses everything would never end without a limit on the tries. The result
    // falls back on the first draw, 11 % 8 = 3.
    Draws once{{11, 3}};
    EXPECT_EQ(wheel_spin::drawSegment([](int) { return false; }, std::ref(once)), 3)
        << "with nothing allowed the first draw stands";
}

TEST(WishWheelModel, SegmentsOpenWithTheNumberOfSpins) {
    struct Case {
        int spins;
        std::vector<int> allowed;
    };
    // The odd segments are open from the start. Segment 0 joins at 3 spins, 4 by the fifth, 6 by
    // the seventh and 2 at 10; the row for 9 shows that 2 is still shut one spin earlier.
    const Case cases[] = {{0, {1, 3, 5, 7}},
                          {2, {1, 3, 5, 7}},
                          {3, {0, 1, 3, 5, 7}},
                          {5, {0, 1, 3, 4, 5, 7}},
                          {7, {0, 1, 3, 4, 5, 6, 7}},
                          {9, {0, 1, 3, 4, 5, 6, 7}},
                          {10, {0, 1, 2, 3, 4, 5, 6, 7}}};
    for (const Case& c : cases) {
        std::vector<int> got;
        for (int s = 0; s < 8; ++s) {
            if (LayerWishWheel::segmentAllowed(s, c.spins)) got.push_back(s);
        }
        EXPECT_EQ(got, c.allowed) << c.spins;
    }
}

TEST(WishWheelModel, PackAmountsAtEveryPercentage) {
    struct Case {
        int percent, coins, items;
    };
    // The amounts fit 18000 coins and 2 items raised by the percentage and rounded down, coins to
    // whole thousands: at 30 % 23400 becomes 23000 and 2.6 becomes 2. Slot 0 holds the coins, the
    // others the items.
    for (const Case c :
         {Case{30, 23000, 2}, Case{50, 27000, 3}, Case{70, 30000, 3}, Case{90, 34000, 3}, Case{100, 36000, 4},
          Case{120, 39000, 4}, Case{160, 46000, 5}, Case{200, 54000, 6}}) {
        EXPECT_EQ(LayerWishWheel::packAmount(0, c.percent), c.coins) << c.percent;
        for (int slot = 1; slot < LayerWishWheel::kSlots; ++slot)
            EXPECT_EQ(LayerWishWheel::packAmount(slot, c.percent), c.items) << c.percent << " " << slot;
    }
    EXPECT_EQ(LayerWishWheel::packAmount(5, 30), 0) << "no sixth slot";
}

TEST(WishWheelModel, StoredValuesReadInRangeAndResetStartsOver) {
    qbtest::Harness harness;
    // 30 is the lowest best percentage, so a stored 12 reads as 30. Its angle of 135 is 3 x 45,
    // the place of segment 3; 200 % sits on segment 2 and gives 90.
    qb::setStoredInt("wwreward", 12);
    EXPECT_EQ(LayerWishWheel::getMaxPercent(), 30);
    EXPECT_EQ(LayerWishWheel::getMaxPercentAngle(), 135);
    qb::setStoredInt("wwreward", 200);
    EXPECT_EQ(LayerWishWheel::getMaxPercentAngle(), 90);
    qb::setStoredInt("wwreward", 55);
    EXPECT_EQ(LayerWishWheel::getMaxPercentAngle(), 0) << "a percentage off the wheel";
    qb::setStoredInt("wwt", -4);
    EXPECT_EQ(LayerWishWheel::getTickets(), 0);
    qb::setStoredInt("ww_spin_times", 9);
    LayerWishWheel::reset();
    EXPECT_EQ(LayerWishWheel::getTickets(), 10);
    EXPECT_EQ(LayerWishWheel::getMaxPercent(), 30);
    EXPECT_EQ(LayerWishWheel::getSpinTimes(), 0);
}

TEST(WishWheelModel, ASpinIsWrittenWhenItIsDecided) {
    qbtest::Harness harness;
    LayerWishWheel::reset();
    qb::setStoredInt("wwt", 25);
    // First spin: 100 % and 200 % are redrawn, 90 % raises the bonus.
    Draws first{{0, 2, 5}};
    LayerWishWheel::Spin spin = LayerWishWheel::decideSpin(std::ref(first));
    EXPECT_EQ(spin.segment, 5);
    EXPECT_TRUE(spin.raise);
    EXPECT_EQ(LayerWishWheel::getTickets(), 15);
    EXPECT_EQ(LayerWishWheel::getSpinTimes(), 1);
    EXPECT_EQ(LayerWishWheel::getMaxPercent(), 90);
    // A lower percentage keeps the best.
    Draws second{{3}};
    spin = LayerWishWheel::decideSpin(std::ref(second));
    EXPECT_FALSE(spin.raise);
    EXPECT_EQ(spin.percentBefore, 90);
    EXPECT_EQ(LayerWishWheel::getMaxPercent(), 90);
    EXPECT_EQ(LayerWishWheel::getTickets(), 5);
    // Five tickets buy nothing.
    spin = LayerWishWheel::decideSpin(std::ref(second));
    // Segment -1 marks a refused spin, which leaves both the tickets and the spin count as they
    // were.
    EXPECT_EQ(spin.segment, -1);
    EXPECT_EQ(LayerWishWheel::getTickets(), 5);
    EXPECT_EQ(LayerWishWheel::getSpinTimes(), 2);
}

TEST(WishWheelWinPanel, RunsRoundExactlyWhenASpinWasGained) {
    struct Case {
        int before, after, from, to;
        bool wrap;
        int spinsAfter;
    };
    // before and after are total ticket counts, not gains. The bar shows the remainder of ten, so
    // 8 to 31 runs from 80 % to 10 %, and it wraps because whole spins rise from 0 to 3. Comparing
    // the percentages alone would miss 2 to 15, where 20 rises to 50 although a spin was gained.
    const Case cases[] = {
        {8, 31, 80, 10, true, 3},  // the bar runs round and ends at 10 %
        {2, 15, 20, 50, true, 1},  // a larger remainder after a spin was gained still runs round
        {10, 20, 0, 0, true, 2},   // exactly one price: round once to where it was
        {3, 7, 30, 70, false, 0},  // on the way to the next spin
        {5, 5, 50, 50, false, 0},  // no tickets
    };
    for (const Case& c : cases) {
        const auto p = qb::LayerWishWheelWinProgress::progressOf(c.before, c.after);
        EXPECT_EQ(p.fromPercent, c.from) << c.before << "+" << c.after;
        EXPECT_EQ(p.toPercent, c.to) << c.before << "+" << c.after;
        EXPECT_EQ(p.wrap, c.wrap) << c.before << "+" << c.after;
        EXPECT_EQ(p.spinsAfter, c.spinsAfter);
    }
}

TEST(WishWheelWinPanel, CreditsTheLevelsTicketsAndEndsOnTheNewCount) {
    qbtest::Harness harness;
    startEvent();
    qb::setStoredInt("wwt", 8);
    // The level's tickets wait in a static counter. It must be set before create(), which adds it
    // to the stored 8.
    qb::NodeWishWheelTicket::count = 23;
    auto* panel = qb::LayerWishWheelWinProgress::create();
    harness.scene()->addChild(panel);
    EXPECT_EQ(LayerWishWheel::getTickets(), 31) << "credited when the panel is made";
    // The store already has 31, but the panel opens on the old count so that the bar can run from
    // there.
    EXPECT_EQ(panel->progressText()->getString(), "8/10");
    EXPECT_FALSE(panel->badgeShown());
    harness.step(1.2);
    EXPECT_GT(panel->barPercent(), 80.0f) << "on its way round";
    harness.step(1.5);
    EXPECT_FLOAT_EQ(panel->barPercent(), 10);
    EXPECT_EQ(panel->progressText()->getString(), "1/10");
    EXPECT_TRUE(panel->badgeShown());
    EXPECT_EQ(panel->spinsText()->getString(), "3");
    // The counter is static and outlives the test; left at 23 it would reach a later test that
    // makes the panel.
    qb::NodeWishWheelTicket::count = 0;
}

TEST(WishWheelScreen, TheWheelLandsOnTheDecidedSegmentAndTakesTheTicketsWhenItStops) {
    qbtest::Harness harness;
    startEvent();
    LayerWishWheel::reset();
    LayerWishWheel* layer = openWheel(harness);
    EXPECT_EQ(layer->ticketsText()->getString(), "10/10");
    EXPECT_TRUE(layer->spinButton()->isEnabled());
    harness.tap(layer->spinButton());
    ASSERT_TRUE(layer->isSpinning());
    EXPECT_EQ(LayerWishWheel::getTickets(), 0) << "the store has the spin at once";
    EXPECT_EQ(LayerWishWheel::getSpinTimes(), 1);
    EXPECT_EQ(layer->ticketsText()->getString(), "10/10") << "the screen shows it when the wheel stops";
    harness.step(3);
    EXPECT_FALSE(layer->spinButton()->isEnabled());
    // 6.1 seconds after the tap the wheel stands still. The draw is a real one here, so the
    // segment is read from the angle and the expected percentage follows from it.
    harness.step(3.1);
    const int segment = wheel_spin::segmentAtPointer(layer->wheelRotation(), false);
    const int percent = LayerWishWheel::wheelPercent[static_cast<size_t>(segment)];
    EXPECT_TRUE(percent == 30 || percent == 50 || percent == 70 || percent == 90) << "a first spin";
    EXPECT_FLOAT_EQ(layer->wheelRotation(), wheel_spin::landingRotation(segment, false));
    EXPECT_EQ(LayerWishWheel::getMaxPercent(), std::max(30, percent));
    harness.step(3);
    EXPECT_FALSE(layer->isSpinning());
    EXPECT_EQ(layer->ticketsText()->getString(), "0/10");
    EXPECT_EQ(layer->percentText()->getString(), std::to_string(std::max(30, percent)) + "%");
    EXPECT_FALSE(layer->spinButton()->isEnabled()) << "no tickets for another spin";
    harness.tap(layer->spinButton());
    EXPECT_FALSE(layer->isSpinning());
}

TEST(WishWheelScreen, AKillDuringTheSpinKeepsTheSpinAndItsBonus) {
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& harness) {
        startEvent();
        LayerWishWheel::reset();
        qb::setStoredInt("wwt", 20);
        qb::setStoredInt("ww_spin_times", 12);
        LayerWishWheel* layer = openWheel(harness);
        layer->spin();
        harness.step(2.0);
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    qbtest::reopenStore(dir);
    EXPECT_EQ(LayerWishWheel::getTickets(), 10);
    EXPECT_EQ(LayerWishWheel::getSpinTimes(), 13);
    // After 12 spins all segments are open and the draw is random, so only the lower limit can be
    // checked.
    EXPECT_GE(LayerWishWheel::getMaxPercent(), 30);
    std::filesystem::remove_all(dir);
}

TEST(WishWheelScreen, BuyingThePackPaysTheBonusOfTheMomentAndStartsOver) {
    qbtest::Harness harness;
    startEvent();
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.frames(2);
    qb::setStoredInt("wwreward", 200);
    qb::setStoredInt("wwt", 3);
    const int coins = qb::ItemCoins::count();
    const int tools = qb::Inventory::getCount(0), moves = qb::Inventory::getCount(1);
    // No wheel layer is open here: the purchase is taken up while just the home scene runs.
    qb::LayerCoinsStore::setItemBought(LayerWishWheel::kStoreId, true);
    harness.step(1.5);
    // At 200 % the pack is three times its base: 18000 x 3 coins and 2 x 3 of each item. The
    // amounts must be worked out before the reset, since 30 % would give only 23000 coins.
    EXPECT_EQ(qb::ItemCoins::count() - coins, 54000);
    EXPECT_EQ(qb::Inventory::getCount(0) - tools, 6);
    EXPECT_EQ(qb::Inventory::getCount(1) - moves, 6);
    EXPECT_EQ(LayerWishWheel::getTickets(), 10);
    EXPECT_EQ(LayerWishWheel::getMaxPercent(), 30);
    auto* popup = dynamic_cast<qb::LayerWishWheelComplete*>(
        harness.scene()->getChildByName(qb::LayerWishWheelComplete::kName));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->amountText(0)->getString(), "54,000");
    EXPECT_EQ(popup->amountText(3)->getString(), "X6");
    // Two presses in a row stand for a double tap; the popup must close once and pay nothing
    // again.
    popup->press(qb::WheelPopup::kTagClose);
    popup->press(qb::WheelPopup::kTagClose);
    harness.step(0.5);
    EXPECT_EQ(harness.scene()->getChildByName(qb::LayerWishWheelComplete::kName), nullptr);
    EXPECT_NE(harness.scene()->getChildByName(qb::LayerWishWheelKeepSpining::kName), nullptr);
    EXPECT_EQ(qb::ItemCoins::count() - coins, 54000) << "closing pays nothing more";
}

TEST(WishWheelIcon, RocksWhileTenTicketsWaitAndOpensTheWheel) {
    qbtest::Harness harness;
    startEvent();
    qb::setStoredInt("wwt", 25);
    eng::Node* place = eng::Node::create();
    harness.scene()->addChild(place);
    auto* icon = qb::WishWheelIcon::create();
    icon->attachTo(place, harness.scene());
    EXPECT_TRUE(place->isVisible());
    EXPECT_TRUE(icon->isRocking());
    harness.step(3.2);
    EXPECT_TRUE(icon->isRocking()) << "refreshes leave it rocking";
    qb::setStoredInt("wwt", 9);
    harness.step(1.1);
    EXPECT_FALSE(icon->isRocking());
    // With 9 tickets the wheel still opens, though they pay for no spin.
    icon->onButton();
    EXPECT_NE(harness.scene()->getChildByName(qb::getNameTableEntry(LayerWishWheel::kNameEntry)), nullptr);
    eng::KeyValueStore::getInstance()->setDoubleForKey(LayerWishWheel::kEndTimeKey, 0);
    harness.step(1.1);
    EXPECT_FALSE(place->isVisible());
}

}  // namespace
