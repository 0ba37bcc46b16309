/*
 * Checks the treasure wheel sale from its stored values up to its screens. A purchase adds a
 * pending spin; decideSpin() uses one up, picks a segment on the right wheel for boosters and on
 * the left for coins, credits both and marks the right one as collected, all before a wheel turns.
 * The screen then only plays out the decided prize, so the tests compare the landed wheels with
 * lastPrize(), and a kill in mid-spin loses nothing. Scripted draws replace chance in the model
 * tests, while the screen tests take whatever prize comes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/director.h"
#include "eng/scene/label.h"
#include "eng/ui/button.h"
#include "events/wheels/layer_sale_treasure_wheel.h"
#include "events/wheels/layer_sale_treasure_wheel_complete.h"
#include "events/wheels/treasure_wheel_icon.h"
#include "events/wheels/wheel_spin.h"
#include "formats/name_table.h"
#include "harness.h"
#include "home/layer_coins_store.h"
#include "home/scene_base.h"
#include "home/scene_home.h"
#include "killed_child.h"
#include "post_counter.h"

namespace {

using qb::LayerSaleTreasureWheel;
namespace wheel_spin = qb::wheel_spin;

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

void startEvent() {
    // reset() puts the end 86400 seconds ahead, so a test that wants another end time writes the
    // key after this call.
    store().setDoubleForKey(LayerSaleTreasureWheel::kEndTimeKey, qb::getGameSeconds() + 50000);
    LayerSaleTreasureWheel::reset();
}

struct Draws {
    std::vector<long> values;
    size_t next = 0;
    // next goes on counting past the end, where the last value repeats. values needs at least one
    // number, or size() - 1 wraps round. The object is handed over with std::ref, since a copy
    // would start again at the first value on the next spin.
    long operator()() { return values[std::min(next++, values.size() - 1)]; }
};

std::string flags() { return store().getStringForKey(LayerSaleTreasureWheel::kEliteKey, "?"); }

LayerSaleTreasureWheel* openWheel(qbtest::Harness& harness) {
    LayerSaleTreasureWheel::openOn(harness.scene());
    harness.step(0.5);
    return dynamic_cast<LayerSaleTreasureWheel*>(
        harness.scene()->getChildByName(qb::getNameTableEntry(LayerSaleTreasureWheel::kNameEntry)));
}

TEST(TreasureWheelModel, CollectedFlagsReadAndWriteTheirStoredPieces) {
    qbtest::Harness harness;
    struct Case {
        std::string stored;
        unsigned collected;  // bit i: segment i
        int write;
        std::string written;
    };
    // Segment 0 counts as collected whatever is stored, so bit 0 is set in each row. Words read as
    // 0, which leaves "x*7*abc" with bits 0 and 1, 0x03. A write pads to eight pieces and changes
    // only the piece it is given.
    const Case cases[] = {
        {"", 0x01, 3, "0*0*0*1*0*0*0*0"},
        {"0*1", 0x03, 7, "0*1*0*0*0*0*0*1"},
        {"1*0**2*", 0x09, 2, "1*0*1*2**0*0*0"},             // empty pieces are kept, a non-zero value counts
        {"0*0*0*0*0*0*0*0*1", 0x01, 1, "0*1*0*0*0*0*0*0"},  // pieces past eight are dropped
        {"x*7*abc", 0x03, 0, "1*7*abc*0*0*0*0*0"},
    };
    for (const Case& c : cases) {
        store().setStringForKey(LayerSaleTreasureWheel::kEliteKey, c.stored);
        unsigned got = 0;
        for (int i = 0; i < 8; ++i) got |= LayerSaleTreasureWheel::isCollected(i) ? 1u << i : 0u;
        EXPECT_EQ(got, c.collected) << c.stored;
        LayerSaleTreasureWheel::setCollected(c.write);
        EXPECT_EQ(flags(), c.written) << c.stored;
    }
    EXPECT_FALSE(LayerSaleTreasureWheel::isCollected(8));
    EXPECT_FALSE(LayerSaleTreasureWheel::isCollected(-1));
    store().setStringForKey(LayerSaleTreasureWheel::kEliteKey, "1*1*1*1*1*1*1*1");
    EXPECT_EQ(LayerSaleTreasureWheel::getCollectedCount(), 8);
}

TEST(TreasureWheelModel, EveryPurchaseIsASpinEvenWhileOneWaits) {
    qbtest::Harness harness;
    startEvent();
    LayerSaleTreasureWheel::setBought(true);
    LayerSaleTreasureWheel::setBought(true);
    EXPECT_EQ(LayerSaleTreasureWheel::getBoughtTimes(), 2);
    EXPECT_EQ(LayerSaleTreasureWheel::getPendingSpins(), 2);
    // Each spin here uses two draws, the right wheel first: 1 and 0 for the first purchase, 2 and
    // 0 for the second.
    Draws draws{{1, 0, 2, 0}};
    EXPECT_EQ(LayerSaleTreasureWheel::decideSpin(std::ref(draws)).right, 1);
    EXPECT_TRUE(LayerSaleTreasureWheel::isBought()) << "the second purchase still waits";
    EXPECT_EQ(LayerSaleTreasureWheel::decideSpin(std::ref(draws)).right, 2);
    EXPECT_FALSE(LayerSaleTreasureWheel::isBought());
    EXPECT_EQ(LayerSaleTreasureWheel::decideSpin(std::ref(draws)).right, -1) << "nothing paid, nothing spun";
    qb::setStoredInt(LayerSaleTreasureWheel::kBoughtKey, 1);  // a flag stored by an older version
    EXPECT_TRUE(LayerSaleTreasureWheel::isBought());
}

TEST(TreasureWheelModel, TheFirstThreeSpinsFindNewSegmentsAndTheFourthACollectedOne) {
    qbtest::Harness harness;
    startEvent();
    const int moves = qb::Inventory::getCount(qb::kItemAddFiveMoves);
    const int coins = qb::ItemCoins::count();
    struct Case {
        std::vector<long> draws;
        int right, left, boosters;
    };
    // Segment 0 and collected ones are drawn again on purchases 1..3; the fourth wants a collected one.
    const Case cases[] = {{{0, 4, 2}, 4, 2, 10},
                          {{4, 0, 9, 1}, 1, 1, 12},
                          {{1, 4, 7, 15}, 7, 7, 14},
                          {{3, 5, 6, 4, 0}, 4, 0, 100},
                          {{3, 6}, 3, 6, 14}};
    int paidMoves = 0, paidCoins = 0;
    for (const Case& c : cases) {
        LayerSaleTreasureWheel::setBought(true);
        Draws draws{c.draws};
        // Draws count modulo 8. In the second row 4 went to the first purchase, 0 always counts as
        // collected and 9 % 8 = 1 is new, so the right wheel gets 1; the next draw, also 1, goes
        // to the left wheel, which may repeat. The fourth row passes over 3, 5 and 6 to reach the
        // collected 4, and a collected segment pays 100 boosters.
        const LayerSaleTreasureWheel::Prize prize = LayerSaleTreasureWheel::decideSpin(std::ref(draws));
        EXPECT_EQ(prize.right, c.right) << LayerSaleTreasureWheel::getBoughtTimes();
        EXPECT_EQ(prize.left, c.left);
        EXPECT_EQ(prize.boosters, c.boosters);
        EXPECT_EQ(LayerSaleTreasureWheel::getRewardBoosters(), c.boosters);
        EXPECT_EQ(prize.coins, LayerSaleTreasureWheel::rewardCoinsCount[static_cast<size_t>(c.left)]);
        EXPECT_TRUE(LayerSaleTreasureWheel::isCollected(c.right)) << "collected with the credit";
        // The credits are compared as running totals, so a prize paid twice or too late also shows
        // in the next row.
        paidMoves += c.boosters;
        paidCoins += prize.coins;
        EXPECT_EQ(qb::Inventory::getCount(qb::kItemAddFiveMoves) - moves, paidMoves);
        EXPECT_EQ(qb::ItemCoins::count() - coins, paidCoins);
    }
    EXPECT_EQ(flags(), "0*1*0*1*1*0*0*1");
    // Four stored flags and segment 0, whose own piece is still 0.
    EXPECT_EQ(LayerSaleTreasureWheel::getCollectedCount(), 5);
}

TEST(TreasureWheelModel, ANewStartClearsTheRunButNotTheAutomaticOpening) {
    qbtest::Harness harness;
    startEvent();
    EXPECT_TRUE(LayerSaleTreasureWheel::canAutoShow());
    LayerSaleTreasureWheel::markShown();
    LayerSaleTreasureWheel::setBought(true);
    LayerSaleTreasureWheel::setCollected(5);
    LayerSaleTreasureWheel::reset();
    EXPECT_FALSE(LayerSaleTreasureWheel::isBought());
    EXPECT_EQ(LayerSaleTreasureWheel::getBoughtTimes(), 0);
    EXPECT_EQ(flags(), "");
    EXPECT_EQ(LayerSaleTreasureWheel::getTimeLeft(), 86400);
    EXPECT_FALSE(LayerSaleTreasureWheel::canAutoShow()) << "once per installation";
    // One second more than a full run reads as no time left at all (-1), so an end time too far
    // ahead, as after a clock is set back, does not lengthen the event.
    store().setDoubleForKey(LayerSaleTreasureWheel::kEndTimeKey, qb::getGameSeconds() + 86401);
    EXPECT_EQ(LayerSaleTreasureWheel::getTimeLeft(), -1);
}

TEST(TreasureWheelScreen, BothWheelsLandOnThePrizeAndAPurchaseMeanwhileIsASpinLater) {
    qbtest::Harness harness;
    startEvent();
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.frames(2);
    LayerSaleTreasureWheel::setBought(true);
    LayerSaleTreasureWheel* layer = openWheel(harness);
    ASSERT_NE(layer, nullptr);
    harness.tap(layer->spinButton());
    ASSERT_TRUE(layer->isSpinning());
    // The tap has already fixed the prize, so it can be read here and compared later with the
    // place where the wheels stop.
    const LayerSaleTreasureWheel::Prize prize = LayerSaleTreasureWheel::lastPrize();
    EXPECT_FALSE(LayerSaleTreasureWheel::isBought());
    EXPECT_FALSE(layer->closeButton()->isEnabled());
    // Bought again while the wheels turn.
    qb::LayerCoinsStore::setItemBought(LayerSaleTreasureWheel::kStoreId, true);
    harness.step(1.1);
    EXPECT_EQ(LayerSaleTreasureWheel::getPendingSpins(), 1);
    // 5.1 seconds after the tap both wheels stand at their landing angle; for segment 3 that would
    // be 4320 - 3 x 45 = 4185 degrees.
    harness.step(4.0);
    EXPECT_EQ(wheel_spin::segmentAtPointer(layer->rightWheel()->getRotation(), true), prize.right);
    EXPECT_EQ(wheel_spin::segmentAtPointer(layer->leftWheel()->getRotation(), true), prize.left);
    EXPECT_FLOAT_EQ(layer->rightWheel()->getRotation(), wheel_spin::landingRotation(prize.right, true));
    // The store already has the segment as collected, but its text must keep the amount just won
    // until the claim. Afterwards it shows x100, which is what a collected segment pays.
    EXPECT_EQ(
        layer->segmentText(prize.right)->getString(),
        "x" + std::to_string(LayerSaleTreasureWheel::rewardBoosterCount[static_cast<size_t>(prize.right)]))
        << "the seal comes with the claim";
    harness.step(1.0);
    auto* result = dynamic_cast<qb::LayerSaleTreasureWheelComplete*>(
        harness.scene()->getChildByName(qb::LayerSaleTreasureWheelComplete::kName));
    ASSERT_NE(result, nullptr);
    qbtest::PostCounter claimed(LayerSaleTreasureWheel::kClaimed);
    result->press(qb::WheelPopup::kTagClose);
    // The second press meets a popup that is already closing and must not post a second claim.
    result->press(qb::WheelPopup::kTagClose);
    harness.step(0.5);
    EXPECT_EQ(claimed.posts, 1);
    harness.step(4.0);
    EXPECT_FALSE(layer->isSpinning());
    EXPECT_EQ(layer->segmentText(prize.right)->getString(), "x100");
    // Segment 0 and the segment just won.
    EXPECT_EQ(layer->countText()->getString(), "2");
    EXPECT_TRUE(layer->spinButton()->isEnabled());
    EXPECT_TRUE(LayerSaleTreasureWheel::isBought()) << "the purchase made during the spin";
}

TEST(TreasureWheelScreen, TheFirstCloseOffersASpinAndTheSecondCloses) {
    qbtest::Harness harness;
    startEvent();
    // One pass for each offer: with no segment won the first close shows kOfferEntry, with one won
    // it shows kRemindEntry. The second pass opens a new layer and gets its offer again, so the
    // layer itself remembers that it has asked.
    for (const bool collecting : {false, true}) {
        if (collecting) LayerSaleTreasureWheel::setCollected(4);
        LayerSaleTreasureWheel* layer = openWheel(harness);
        ASSERT_NE(layer, nullptr);
        // Made before the first close, so that a post sent along with the offer would be counted
        // too; only the real close may post.
        qbtest::PostCounter chain(qb::SceneHome::kCheckShowLayer);
        layer->onButton(0);
        const std::string offer = qb::getNameTableEntry(collecting ? LayerSaleTreasureWheel::kRemindEntry
                                                                   : LayerSaleTreasureWheel::kOfferEntry);
        const std::string other = qb::getNameTableEntry(collecting ? LayerSaleTreasureWheel::kOfferEntry
                                                                   : LayerSaleTreasureWheel::kRemindEntry);
        EXPECT_NE(harness.scene()->getChildByName(offer), nullptr) << collecting;
        EXPECT_EQ(harness.scene()->getChildByName(other), nullptr) << collecting;
        harness.scene()->removeChildByName(offer);
        layer->onButton(0);
        harness.step(0.5);
        EXPECT_EQ(chain.posts, 1);
        EXPECT_EQ(harness.scene()->getChildByName(qb::getNameTableEntry(LayerSaleTreasureWheel::kNameEntry)),
                  nullptr);
    }
}

TEST(TreasureWheelScreen, AKillDuringTheSpinKeepsThePrizeAndTheCollection) {
    // Only the store outlives the child process, so what the parent must compare with, the booster
    // count before the spin and the two segments, is written there under test_ keys.
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& harness) {
        startEvent();
        qb::setStoredInt("goldCount", 1000);
        qb::setStoredInt("test_moves", qb::Inventory::getCount(qb::kItemAddFiveMoves));
        LayerSaleTreasureWheel::setBought(true);
        LayerSaleTreasureWheel* layer = openWheel(harness);
        layer->spin();
        qb::setStoredInt("test_left", LayerSaleTreasureWheel::lastPrize().left);
        qb::setStoredInt("test_right", LayerSaleTreasureWheel::lastPrize().right);
        harness.step(2.0);
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    qbtest::reopenStore(dir);
    const int left = qb::getStoredInt("test_left", -1), right = qb::getStoredInt("test_right", -1);
    // These two checks also guard the array reads below: -1, the default for a missing key, would
    // lie far past the end once cast to size_t.
    ASSERT_GE(left, 0);
    ASSERT_GT(right, 0) << "a first spin never lands on segment 0";
    EXPECT_EQ(qb::ItemCoins::count(),
              1000 + LayerSaleTreasureWheel::rewardCoinsCount[static_cast<size_t>(left)]);
    EXPECT_EQ(qb::Inventory::getCount(qb::kItemAddFiveMoves) - qb::getStoredInt("test_moves", 0),
              LayerSaleTreasureWheel::rewardBoosterCount[static_cast<size_t>(right)]);
    EXPECT_TRUE(LayerSaleTreasureWheel::isCollected(right));
    EXPECT_FALSE(LayerSaleTreasureWheel::isBought());
    std::filesystem::remove_all(dir);
}

TEST(TreasureWheelIcon, ShowsWhileTheEventRunsAndCountsWaitingSpins) {
    qbtest::Harness harness;
    startEvent();
    eng::Node* place = eng::Node::create();
    harness.scene()->addChild(place);
    auto* icon = qb::TreasureWheelIcon::create();
    icon->attachTo(place, harness.scene());
    EXPECT_TRUE(place->isVisible());
    LayerSaleTreasureWheel::setBought(true);
    harness.step(1.1);
    store().setDoubleForKey(LayerSaleTreasureWheel::kEndTimeKey, 0);
    // A little over a second is enough for the icon to read the store again. It hides the node it
    // was attached to, not just itself.
    harness.step(1.1);
    EXPECT_FALSE(place->isVisible());
}

}  // namespace
