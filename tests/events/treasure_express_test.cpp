/*
 * Checks the treasure express event at two levels: the plain rules in te, and the static calls of
 * LayerSaleTreasureExpress that read and rewrite one stored record. The record is a text of
 * numbers joined by "*": tickets, free trips, ring position, won count, four won slots and tier.
 * Tests plant a record, make a call and compare the whole text afterwards, so a change to a
 * neighbouring field shows too. Random numbers come in through draws(), which makes a spin
 * repeatable. A bought pack takes its own path, from requestPack() to creditPack().
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "events/wheels/layer_sale_treasure_express.h"
#include "events/wheels/treasure_express_rules.h"
#include "harness.h"

namespace te = qb::treasure_express;
using qb::LayerSaleTreasureExpress;

namespace {

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

void setRecord(const std::string& text) { store().setStringForKey("treasure_express_config", text); }
std::string record() { return store().getStringForKey("treasure_express_config", ""); }

// lrand48() values handed out in order, then 0.
std::function<long()> draws(std::vector<long> values) {
    // The queue is shared because a std::function may be copied on its way into the code under
    // test; copies with their own queue would each start again at the first value.
    auto queue = std::make_shared<std::deque<long>>(values.begin(), values.end());
    return [queue] {
        if (queue->empty()) return 0L;
        const long v = queue->front();
        queue->pop_front();
        return v;
    };
}

}  // namespace

TEST(TreasureExpressRecord, ReadsPadsAndWritesTheStoredText) {
    struct Case {
        const char* stored;
        std::vector<int> read;
    };
    // Reading pads to nine numbers, keeps extra ones, and takes an empty piece or a word as 0 so
    // that later pieces stay in place: "x*3**4" gives 0, 3, 0, 4 and five zeros.
    const Case cases[] = {
        {"", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"25", {0, 0, 0, 0, 0, 0, 0, 0, 0}},  // one piece is no record
        {"7*1", {7, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"x*3**4", {0, 3, 0, 4, 0, 0, 0, 0, 0}},
        {"1*2*3*4*5*6*7*8*9*10*11", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) EXPECT_EQ(te::parseRecord(c.stored), c.read) << c.stored;
    EXPECT_EQ(te::formatRecord({10, 1, 8, 0, 0, 0, 0, 0, 3}), "10*1*8*0*0*0*0*0*3");
}

TEST(TreasureExpressRecord, EachStartTakesTheNextTierAndItsTablesAndPack) {
    qbtest::Harness harness;
    EXPECT_EQ(LayerSaleTreasureExpress::getTickets(), 0) << "no event has started";
    LayerSaleTreasureExpress::reset();
    EXPECT_EQ(record(), "10*1*8*0*0*0*0*0*1");
    // The first event after installation uses the odd table and the dearer pack.
    EXPECT_EQ(LayerSaleTreasureExpress::getRewardCount(2), 50000);
    EXPECT_EQ(LayerSaleTreasureExpress::getRewardCount(8), 30000);
    EXPECT_EQ(te::packMessage(1), 83);
    EXPECT_STREQ(te::packPrice(1), "US$6.99");
    // Leftovers of an old trip, a negative free-trip count among them, show that reset() writes
    // fresh values everywhere and carries over only the tier, from 1 to 2.
    setRecord("0*-3*5*4*1*2*3*4*1");
    LayerSaleTreasureExpress::reset();
    EXPECT_EQ(record(), "10*1*8*0*0*0*0*0*2");
    EXPECT_EQ(LayerSaleTreasureExpress::getRewardCount(2), 20000);
    EXPECT_EQ(LayerSaleTreasureExpress::getRewardCount(11), 5);
    EXPECT_EQ(LayerSaleTreasureExpress::getRewardCount(12), 0) << "off the ring";
    EXPECT_EQ(te::packMessage(2), 82);
    EXPECT_STREQ(te::packPrice(2), "US$2.99");

    LayerSaleTreasureExpress::addTickets(-25);
    EXPECT_EQ(LayerSaleTreasureExpress::getTickets(), 0) << "never below 0";
    // Numbers out of range go to the nearest valid one: 40 becomes 11, the last slot, and not 40 %
    // 12 = 4; a won count of 9 becomes 4.
    setRecord("5*1*40*9*0*0*0*0*2");
    EXPECT_EQ(LayerSaleTreasureExpress::getPosition(), 11) << "read as a ring slot";
    EXPECT_EQ(LayerSaleTreasureExpress::getWonCount(), 4);
}

TEST(TreasureExpressSpin, StopsTwentyFiveMovesPastItsDrawnSteps) {
    for (int p = 0; p < 12; ++p) {
        // 25 moves are two rounds of twelve slots and one more. From slot 8 with 3 drawn steps
        // that is 36 % 12 = 0.
        for (int a = 0; a < 12; ++a) EXPECT_EQ(te::landingSlot(p, a), (p + a + 25) % 12);
    }
    // The last eight moves slow down.
    const std::pair<int, float> delays[] = {{30, 0.025f}, {8, 0.025f}, {7, 0.025f}, {4, 0.1f}, {0, 0.2f}};
    for (const auto& [left, d] : delays) EXPECT_FLOAT_EQ(te::stepDelay(left), d) << left;
}

TEST(TreasureExpressSpin, ATripWithoutCoinsIsSteeredOntoACoinSlot) {
    struct Case {
        const char* trip;  // won count, then the won slots
        std::vector<long> draws;
        bool forced;
    };
    // The draws are used in order: first the steps, then, on the third spin, the chance, and last
    // the choice of coin slot. Coins lie on slots 2 and 8, so a trip that already holds either one
    // is left alone.
    const Case cases[] = {
        {"3*0*1*3", {5, 0}, true},  // the fourth spin of a coinless trip, always
        {"3*0*1*3", {7, 1}, true},    {"2*4*5", {5, 49, 1}, true},   // the third, when the draw is 49 or less
        {"2*4*5", {5, 50, 1}, false}, {"2*2*5", {5, 10, 1}, false},  // coins won already
        {"3*0*8*3", {5, 1}, false},   {"1*0", {5, 1}, false},
    };
    for (const Case& c : cases) {
        // Steered steps depend on where the spin starts, so every slot is tried: from 0, slot 2
        // takes 1 step, as (0 + 1 + 25) % 12 = 2.
        for (int p = 0; p < 12; ++p) {
            std::vector<int> rec = te::parseRecord("20*1*" + std::to_string(p) + "*" + c.trip);
            const int steps = te::drawSpinSteps(rec, draws(c.draws));
            const int slot = te::landingSlot(p, steps);
            if (c.forced) {
                EXPECT_TRUE(slot == 2 || slot == 8) << c.trip << " from " << p << " stops on " << slot;
            } else {
                EXPECT_EQ(steps, 5) << c.trip << " from " << p;
            }
        }
    }
}

TEST(TreasureExpressSpin, TheTicketsAndThePrizeAreSavedTogetherAtTheTap) {
    qbtest::Harness harness;
    setRecord("23*1*8*0*0*0*0*0*1");
    auto spin = LayerSaleTreasureExpress::takeSpin(draws({3}));
    ASSERT_TRUE(spin.has_value());
    EXPECT_EQ(spin->from, 8);
    EXPECT_EQ(spin->slot, (8 + 3 + 25) % 12);
    EXPECT_EQ(spin->box, 0);
    // Ten tickets are gone, the position is now 0 and the first won slot holds 0. Only the won
    // count of 1 tells this won slot 0 from the unused zeros behind it.
    EXPECT_EQ(record(), "13*1*0*1*0*0*0*0*1");
    spin = LayerSaleTreasureExpress::takeSpin(draws({4}));
    ASSERT_TRUE(spin.has_value());
    EXPECT_EQ(spin->box, 1);
    EXPECT_EQ(record(), "3*1*5*2*0*5*0*0*1");
    EXPECT_FALSE(LayerSaleTreasureExpress::takeSpin(draws({1})).has_value()) << "3 tickets pay no spin";
    EXPECT_EQ(record(), "3*1*5*2*0*5*0*0*1");
    setRecord("40*1*5*4*1*2*3*4*1");
    EXPECT_FALSE(LayerSaleTreasureExpress::takeSpin(draws({1})).has_value()) << "the train is full";
    EXPECT_EQ(LayerSaleTreasureExpress::getTickets(), 40);
}

TEST(TreasureExpressTrip, ANewTripIsFreeOnceThenCostsMoreThan2000Coins) {
    qbtest::Harness harness;
    setRecord("0*1*5*4*1*2*3*4*1");
    qb::setStoredInt("goldCount", 0);
    EXPECT_EQ(LayerSaleTreasureExpress::takeNewTrip(), LayerSaleTreasureExpress::NewTrip::Started);
    // A new trip sets the won count to 0 and leaves the old slot numbers standing, so slots past
    // the count mean nothing.
    EXPECT_EQ(record(), "0*0*5*0*1*2*3*4*1");
    EXPECT_EQ(LayerSaleTreasureExpress::takeNewTrip(), LayerSaleTreasureExpress::NewTrip::NotComplete);

    setRecord("0*0*5*4*1*2*3*4*1");
    qb::setStoredInt("goldCount", 2000);
    EXPECT_EQ(LayerSaleTreasureExpress::takeNewTrip(), LayerSaleTreasureExpress::NewTrip::NeedsCoins);
    EXPECT_EQ(qb::ItemCoins::count(), 2000);
    EXPECT_EQ(record(), "0*0*5*4*1*2*3*4*1") << "the trip stays complete";
    // 2001 is the least that pays. The price taken is 2000, which leaves 1 coin, and the free-trip
    // count goes on down from 0 to -1.
    qb::setStoredInt("goldCount", 2001);
    EXPECT_EQ(LayerSaleTreasureExpress::takeNewTrip(), LayerSaleTreasureExpress::NewTrip::Started);
    EXPECT_EQ(qb::ItemCoins::count(), 1);
    EXPECT_EQ(record(), "0*-1*5*0*1*2*3*4*1");
    EXPECT_EQ(qb::Inventory::getCount(1), 2) << "the prizes of a trip left behind are not paid";
}

TEST(TreasureExpressPack, PaysTheTripItWasRequestedForOnce) {
    qbtest::Harness harness;
    qb::setStoredInt("goldCount", 0);
    // Slot 1 twice (item 3), coins of slot 8 and slot 10 (item 1), odd tier.
    setRecord("0*1*10*4*1*8*1*10*1");
    // The request keeps its own copy of the trip under treasure_express_pack, tier first and then
    // the won slots, so a later trip cannot change what is paid.
    EXPECT_TRUE(LayerSaleTreasureExpress::requestPack());
    EXPECT_EQ(harness.bridge().messages(), std::vector<int>{83});
    // The player starts a new trip and spins before the store answers.
    LayerSaleTreasureExpress::takeNewTrip();
    LayerSaleTreasureExpress::addTickets(10);
    LayerSaleTreasureExpress::takeSpin(draws({0}));
    // Counted after the new spin, so the differences below belong to the pack alone.
    const int boosters = qb::Inventory::getCount(3), moves = qb::Inventory::getCount(1);
    const auto paid = LayerSaleTreasureExpress::creditPack();
    EXPECT_EQ(paid.size(), 4u);
    EXPECT_EQ(qb::Inventory::getCount(3), boosters + 8) << "a slot won twice pays twice";
    EXPECT_EQ(qb::ItemCoins::count(), 30000);
    EXPECT_EQ(qb::Inventory::getCount(1), moves + 5);
    EXPECT_EQ(LayerSaleTreasureExpress::getWonCount(), 1) << "the trip in progress is kept";
    // False, because the current trip is no longer the one that was bought; emptying it would take
    // away the new spin's prize.
    EXPECT_FALSE(LayerSaleTreasureExpress::emptyBoughtTrip());
    EXPECT_EQ(LayerSaleTreasureExpress::getWonCount(), 1);
    EXPECT_TRUE(LayerSaleTreasureExpress::creditPack().empty()) << "paid once";
    EXPECT_EQ(qb::ItemCoins::count(), 30000);

    setRecord("0*1*10*2*1*8*0*0*1");
    EXPECT_FALSE(LayerSaleTreasureExpress::requestPack()) << "no pack for half a train";
    // A damaged request pays only the slots of the ring.
    store().setStringForKey("treasure_express_pack", "2*-1*2*12*0");
    const auto partial = LayerSaleTreasureExpress::creditPack();
    // The request names tier 2 and the slots -1, 2, 12 and 0. The ring ends at 11, so -1 and 12
    // are skipped; slot 2 gives 20000 of item 14 and slot 0 one of item 1.
    ASSERT_EQ(partial.size(), 2u);
    EXPECT_EQ(partial[0], std::make_pair(14, 20000));
    EXPECT_EQ(partial[1], std::make_pair(1, 1));
}

TEST(TreasureExpressPack, EmptiesTheBoughtTripWithItsCredit) {
    qbtest::Harness harness;
    setRecord("0*1*10*4*1*8*1*10*1");
    EXPECT_TRUE(LayerSaleTreasureExpress::requestPack());
    EXPECT_EQ(LayerSaleTreasureExpress::creditPack().size(), 4u);
    // Gone in the same step: a closed app finds no paid trip to buy or pay a new trip for again.
    EXPECT_EQ(record(), "0*1*10*0*1*8*1*10*1");
    EXPECT_FALSE(LayerSaleTreasureExpress::emptyBoughtTrip());
    EXPECT_TRUE(LayerSaleTreasureExpress::creditPack().empty()) << "paid once";
    EXPECT_EQ(LayerSaleTreasureExpress::takeNewTrip(), LayerSaleTreasureExpress::NewTrip::NotComplete);
    EXPECT_EQ(LayerSaleTreasureExpress::getFreeTrips(), 1) << "the free trip is kept";
}

TEST(TreasureExpressTexts, RingAndBoxAmounts) {
    EXPECT_EQ(te::slotText(5), "X5");
    EXPECT_EQ(te::slotText(100), "X100");
    EXPECT_EQ(te::slotText(20000), "20,000");
    EXPECT_EQ(te::boxText(2, 50000), "50,000");
    EXPECT_EQ(te::boxText(1, 4), "x4");
}
