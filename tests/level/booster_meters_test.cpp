// The colour meters: which meter a popped colour charges, the fill per step from "bombFill", the
// layout of hidden meters, and what a full meter does.
#include <gtest/gtest.h>

#include <vector>

#include "board/level_config.h"
#include "eng/ui/loading_bar.h"
#include "level/node_booster_meters.h"
#include "level_fixture.h"

namespace {

using qb::NodeBoosterMeters;

// Fixture that builds the meters on a bare scene with fill rates chosen by the test. Charging and
// filling are separate calls: the first marks a meter as pending, the second uses that mark up.
class BoosterMetersTest : public qbtest::LevelTest {
  protected:
    NodeBoosterMeters* make(std::vector<float> fills) {
        // The rates live in a static of LevelConfig and must be set before create(), so that the
        // new meters are laid out from them. The vector is indexed by meter, not by colour.
        qb::LevelConfig::boosterFills = std::move(fills);
        NodeBoosterMeters* meters = NodeBoosterMeters::create();
        harness_.scene()->addChild(meters);
        return meters;
    }
    // A pop of `colour`, then the board's fill step after it; waits until the bar has moved.
    void pop(NodeBoosterMeters* meters, int colour, float amount = 0) {
        // An amount of 0 fills by the level's rate, while 100 fills the meter whatever its rate.
        // The 1.5 s cover the one second wait and the bar's movement.
        meters->chargeFromBubble(colour, eng::Vec2(360, 900));
        meters->fillPendingMeter(amount);
        harness_.step(1.5);
    }
};

TEST_F(BoosterMetersTest, EachBasicColourFillsItsMeterByItsRate) {
    struct Case {
        int colour, meter;
        float rate;
    };
    // Each meter has a different rate, so a mixed-up mapping shows. Colour 4 must bring meter 2 to
    // 0.2 * 100 = 20 and leave the other three at 0.
    const Case cases[] = {{2, 0, 0.34f}, {1, 1, 0.25f}, {4, 2, 0.2f}, {3, 3, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        NodeBoosterMeters* meters = make({0.34f, 0.25f, 0.2f, 0.5f});
        pop(meters, c.colour);
        for (int m = 0; m < 4; ++m) {
            const float expected = m == c.meter ? c.rate * 100 : 0;
            EXPECT_FLOAT_EQ(meters->getFill(m), expected) << "meter " << m;
            EXPECT_FLOAT_EQ(meters->getBar(m)->getPercent(), expected) << "meter " << m;
        }
        // The next case starts with new, empty meters, so no fill carries over.
        meters->removeFromParent();
    }
}

TEST_F(BoosterMetersTest, AThirdOfAMeterAStepFillsItInThreeAndItGlows) {
    NodeBoosterMeters* meters = make({0.34f, 0.25f, 0.2f, 0.2f});
    // The third step would reach 102 and is capped at 100, the value at which the glow appears.
    const float expected[] = {34, 68, 100};
    for (float fill : expected) {
        pop(meters, 2);
        EXPECT_FLOAT_EQ(meters->getFill(0), fill);
        EXPECT_EQ(meters->getFullEffect(0)->isVisible(), fill >= 100);
    }
    // A full meter takes no more charges.
    meters->chargeFromBubble(2, eng::Vec2(360, 900));
    // -1 means that no meter is pending.
    EXPECT_EQ(meters->getPendingMeter(), -1);
}

TEST_F(BoosterMetersTest, TheStepWaitsASecondAndOnlyTheLastChargeGains) {
    NodeBoosterMeters* meters = make({0.34f, 0.25f, 0.2f, 0.2f});
    meters->chargeFromBubble(2, eng::Vec2(100, 900));
    // The second charge replaces the first, so meter 0 loses its turn and gains nothing.
    meters->chargeFromBubble(1, eng::Vec2(200, 900));
    EXPECT_EQ(meters->getPendingMeter(), 1);
    meters->fillPendingMeter(0);
    // The mark is used up at once, although the fill itself comes later: still 0 after 0.9 s, and
    // 25 after 1.5 s in all.
    EXPECT_EQ(meters->getPendingMeter(), -1);
    harness_.step(0.9);
    EXPECT_FLOAT_EQ(meters->getFill(1), 0);
    harness_.step(0.6);
    EXPECT_FLOAT_EQ(meters->getFill(0), 0);
    EXPECT_FLOAT_EQ(meters->getFill(1), 25);
    // A step with nothing pending does nothing.
    meters->fillPendingMeter(0);
    harness_.step(1.5);
    EXPECT_FLOAT_EQ(meters->getFill(1), 25);
}

TEST_F(BoosterMetersTest, AChargeOverlayFillsThePendingMeterAtOnce) {
    NodeBoosterMeters* meters = make({0.34f, 0.25f, 0.2f, 0.2f});
    // By its rate of 0.2 this meter would reach only 20.
    pop(meters, 4, 100);
    EXPECT_FLOAT_EQ(meters->getFill(2), 100);
    EXPECT_TRUE(meters->getFullEffect(2)->isVisible());
}

TEST_F(BoosterMetersTest, OtherColoursAndHiddenMetersTakeNoCharge) {
    NodeBoosterMeters* meters = make({0.34f, 0.25f, 0.2f, 0});
    for (int colour : {0, 5, 70, 71, 3}) {  // 3 is yellow, whose meter this level hides
        meters->chargeFromBubble(colour, eng::Vec2(360, 900));
        EXPECT_EQ(meters->getPendingMeter(), -1) << colour;
    }
}

// Meters 0 and 3 are the upper ones at 240, with 2 below 0 and 1 below 3 at 150. Hiding meter 0
// lifts meter 2 to 240, and hiding meter 3 lifts meter 1. A hidden meter keeps its own position,
// and a rate missing from a short list counts as hidden.
TEST_F(BoosterMetersTest, AHiddenUpperMeterLeavesItsPlaceToTheLowerOne) {
    struct Case {
        std::vector<float> fills;
        bool visible[4];
        float y[4];
    };
    const Case cases[] = {
        {{0.34f, 0.34f, 0.34f, 0.34f}, {true, true, true, true}, {240, 150, 150, 240}},
        {{0, 0.34f, 0.34f, 0.34f}, {false, true, true, true}, {240, 150, 240, 240}},
        {{0.34f, 0.34f, 0.34f, 0}, {true, true, true, false}, {240, 240, 150, 240}},
        {{0.34f, 0.34f}, {true, true, false, false}, {240, 240, 150, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.fills));
        NodeBoosterMeters* meters = make(c.fills);
        for (int m = 0; m < 4; ++m) {
            EXPECT_EQ(meters->getMeterNode(m)->isVisible(), c.visible[m]) << m;
            EXPECT_EQ(meters->getMeterNode(m)->getPositionY(), c.y[m]) << m;
        }
        meters->removeFromParent();
    }
}

TEST_F(BoosterMetersTest, ClearingDrainsEveryMeter) {
    NodeBoosterMeters* meters = make({0.34f, 0.25f, 0.2f, 0.2f});
    pop(meters, 2);
    pop(meters, 1);
    // Meters 0 and 1 stand at 34 and 25 here. The stored fill and the drawn bar are both checked,
    // since the bar needs the half second to follow.
    meters->clearMeters();
    harness_.step(0.5);
    for (int m = 0; m < 4; ++m) {
        EXPECT_FLOAT_EQ(meters->getFill(m), 0) << m;
        EXPECT_FLOAT_EQ(meters->getBar(m)->getPercent(), 0) << m;
    }
}

TEST_F(BoosterMetersTest, OnlyAFullMeterAnswersATap) {
    NodeBoosterMeters* meters = make({0.34f, 0.25f, 0.2f, 0.2f});
    eng::Node* button = meters->getButton(0);
    // The point is given in the button's own space and converted, so the touch lands on it
    // wherever the meter is placed.
    harness_.touchDown(button->convertToWorldSpace(eng::Vec2(39, 39)));
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);  // no feedback while not full
    harness_.touchUp(button->convertToWorldSpace(eng::Vec2(39, 39)));

    pop(meters, 2, 100);
    harness_.touchDown(button->convertToWorldSpace(eng::Vec2(39, 39)));
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
    harness_.touchUp(button->convertToWorldSpace(eng::Vec2(39, 39)));
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    // With no board to arm, the meter keeps its charge.
    harness_.step(1.5);
    EXPECT_FLOAT_EQ(meters->getFill(0), 100);
}

}  // namespace
