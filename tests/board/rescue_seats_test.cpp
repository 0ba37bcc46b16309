// Freed mascots and their seats: the seat order, the seat table, the flight time and the z order.
#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <set>

#include "board/specials/rescue_part.h"
#include "eng/base/ref.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/skeleton/track_entry.h"
#include "formats/name_table.h"
#include "resolve_fixture.h"

namespace {

using boardtest::Level;
using boardtest::ResolveTest;
using qb::BubbleBoardLayer;

// Checks the static seat, flight time and z order helpers on plain numbers, then the drawn seat
// order on built boards, and last a whole rescue in which two freed mascots must end up where
// those helpers and that order put them.
class RescueSeatsTest : public ResolveTest {};

TEST_F(RescueSeatsTest, TheSeatTableHasFiveRowsOfSeats) {
    struct Case {
        int index;
        float x, y;
    };
    // Indices count from 0. Within each half of the first row seats are 55 apart (0 at 90, 3 at
    // 255), with a wider gap of 210 between seats 3 and 4. Rows rise by 30, and the last one
    // starts at index 32.
    const Case cases[] = {{0, 90, 148},   {3, 255, 148},  {4, 465, 148}, {7, 630, 148},
                          {8, 65, 178},   {15, 655, 178}, {16, 90, 208}, {24, 65, 238},
                          {31, 655, 238}, {32, 90, 268},  {34, 200, 268}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const eng::Vec2 p = qb::RescuePart::seatPosition(c.index);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
    }
}

TEST_F(RescueSeatsTest, TheSeatOrderIsAPermutationWhoseFirstSeatIsOneOrTwo) {
    for (int targets : {2, 7, 35}) {
        for (long seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << targets << " targets, seed " << seed);
            // Seeded before the build, because the order is read as soon as the board exists.
            srand48(seed);
            Level level;
            level.header(qb::kHeaderRescueTargets, static_cast<float>(targets)).row(0, 1);
            BubbleBoardLayer* board = build(level);
            std::vector<int> order = board->getRescueOrder();
            ASSERT_EQ(static_cast<int>(order.size()), targets);
            EXPECT_TRUE(order[0] == 1 || order[0] == 2);
            // Sorting destroys the drawn order, so the first seat is checked before it. Sorted,
            // the order must equal 1 to targets, which rules out a repeated or skipped seat.
            std::sort(order.begin(), order.end());
            std::vector<int> expected(static_cast<size_t>(targets));
            std::iota(expected.begin(), expected.end(), 1);
            EXPECT_EQ(order, expected);
            board->removeFromParent();
        }
    }
}

TEST_F(RescueSeatsTest, TheFlightTimeStaysWithinItsBounds) {
    const std::pair<float, float> cases[] = {
        {0, 1.5f}, {300, 1.5f}, {600, 1.68f}, {800, 2.24f}, {1000, 2.3f}};
    // Between the bounds the time is 0.0028 s per point: 600 gives 1.68 and 800 gives 2.24. 300
    // would give 0.84 and is raised to 1.5; 1000 would give 2.8 and is cut to 2.3.
    for (const auto& [distance, seconds] : cases) {
        SCOPED_TRACE(distance);
        EXPECT_NEAR(qb::RescuePart::mascotFlightTime(distance), seconds, 1e-4);
    }
}

TEST_F(RescueSeatsTest, TheZOrderFallsWithTheSeatAndRisesWithTheTargets) {
    struct Case {
        int targets, seat, z;
    };
    // The values fit 133 + targets / 2 - seat in whole numbers: 20 targets and seat 5 give 133 +
    // 10 - 5 = 138.
    const Case cases[] = {{2, 1, 133}, {2, 2, 132}, {3, 3, 131}, {20, 5, 138}, {35, 35, 115}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.targets << "/" << c.seat);
        EXPECT_EQ(qb::RescuePart::mascotSeatZOrder(c.targets, c.seat), c.z);
    }
}

TEST_F(RescueSeatsTest, FreedMascotsFlyToTheirSeatsInOrderAndShowTheSign) {
    srand48(11);
    Level level;
    level.header(qb::kHeaderRescueTargets, 2)
        .row(0, 1)
        .cell(1, 3, 2, 0, 52)
        .cell(1, 4, 2)
        .cell(1, 5, 2)
        .cell(1, 7, 3, 0, 52)
        .cell(1, 8, 3)
        .cell(1, 9, 3);
    BubbleBoardLayer* board = start(level);
    const std::vector<int> order = board->getRescueOrder();
    ASSERT_EQ(order.size(), 2u);

    // The right group pops first, so its target, freed from (1, 7), takes the first seat of the
    // order. Mascots are looked up by the cell they were freed from.
    land(board, 1, 9);
    qb::Bubble* first = board->part<qb::RescuePart>()->seatedMascotAt(1, 7);
    ASSERT_NE(first, nullptr);
    // It waits for the rescue target to leave, then flies for at least 1.5 s.
    harness.step(1.5);
    EXPECT_NE(first->getPosition(), qb::RescuePart::seatPosition(order[0] - 1));
    harness.step(2.0);
    // The order holds seat numbers from 1 while seatPosition takes an index from 0, hence the - 1;
    // the z order takes the seat number itself.
    EXPECT_EQ(first->getPosition(), qb::RescuePart::seatPosition(order[0] - 1));
    EXPECT_EQ(first->getLocalZOrder(), qb::RescuePart::mascotSeatZOrder(2, order[0]));
    EXPECT_TRUE(first->getIsFloor());
    EXPECT_EQ(listener.count("rescueSign"), 1) << "the mascot's sign shows once it is seated";
    EXPECT_EQ(board->part<qb::RescuePart>()->getSeatCounter(), 1);
    // Out of shots, a seated mascot cries instead of idling.
    eng::SkeletonAnimation* skeleton = board->part<qb::RescuePart>()->seatedMascotSkeletonAt(1, 7);
    ASSERT_NE(skeleton, nullptr);
    // Set before the pose is asked for, since it decides which animation plays, and cleared again
    // before the second group lands.
    board->setOutOfShots(true);
    board->part<qb::RescuePart>()->playMascotEndPose({1, 7});
    ASSERT_NE(skeleton->getCurrent(), nullptr);
    EXPECT_EQ(skeleton->getCurrent()->getAnimationName(), "littleCryAni1_1");
    board->setOutOfShots(false);

    land(board, 1, 5);
    qb::Bubble* second = board->part<qb::RescuePart>()->seatedMascotAt(1, 3);
    ASSERT_NE(second, nullptr);
    harness.step(4.0);
    EXPECT_EQ(second->getPosition(), qb::RescuePart::seatPosition(order[1] - 1));
    // The counter stops at the last seat.
    EXPECT_EQ(board->part<qb::RescuePart>()->getSeatCounter(), 1);
    // Both targets are now counted as freed, 2 of 2.
    EXPECT_EQ(board->getNormalBubbleSubTolboCount(), board->getRescueTargetCount());
}

}  // namespace
