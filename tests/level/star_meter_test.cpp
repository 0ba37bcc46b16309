// The star meter: notches and bar by score, the stars it lights, and the won screen's count.
#include <gtest/gtest.h>

#include <vector>

#include "board/level_config.h"
#include "eng/layout/layout_loader.h"
#include "eng/ui/loading_bar.h"
#include "level/item_star_meter.h"
#include "level_fixture.h"

namespace {

using qb::ItemStarMeter;

class StarMeterTest : public qbtest::LevelTest {
  protected:
    // A meter bound to its own layout (the HUD holds the same tree) on the running scene.
    ItemStarMeter* attach(std::vector<int> stars) {
        qb::LevelConfig::starScores = std::move(stars);
        eng::Node* node = eng::LayoutLoader::createNode("ItemStarMeter.csb");
        harness_.scene()->addChild(node);
        ItemStarMeter* meter = ItemStarMeter::create();
        meter->attachTo(node, harness_.scene());
        return meter;
    }
    static bool lit(ItemStarMeter* meter, int n) {
        return meter->getStarSlot(n)->getChildByName(ItemStarMeter::kStarLightName) != nullptr;
    }
};

TEST_F(StarMeterTest, NotchesSitAtTheirShareOfTheThirdStar) {
    struct Case {
        std::vector<int> stars;
        int x1, x2, x3;
    };
    const Case cases[] = {
        {{500, 1000, 2000}, 49, 99, 198},
        {{300, 600, 900}, 66, 132, 198},
        {{1000, 1000, 1000}, 198, 198, 198},
        // No third star score (a settings file without "star"): no division, every notch at the end.
        {{500, 1000, 0}, 198, 198, 198},
        {{}, 198, 198, 198},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.stars));
        ItemStarMeter* meter = attach(c.stars);
        EXPECT_EQ(meter->getStarSlot(1)->getPositionX(), c.x1);
        EXPECT_EQ(meter->getStarSlot(2)->getPositionX(), c.x2);
        EXPECT_EQ(meter->getStarSlot(3)->getPositionX(), c.x3);
        EXPECT_EQ(meter->getBar()->getPercent(), 0);
        EXPECT_FALSE(meter->getLight()->isVisible());
    }
}

TEST_F(StarMeterTest, BarRisesTwentyPointsASecondAndLightsTheStarsItPasses) {
    provideSounds({"yk_red_large"});
    ItemStarMeter* meter = attach({500, 1000, 2000});
    ItemStarMeter::addScore(600);
    ItemStarMeter::addScore(400);  // the board reports points one pop at a time
    EXPECT_EQ(ItemStarMeter::score, 1000);

    harness_.step(1.0);
    EXPECT_NEAR(meter->getBar()->getPercent(), 20, 0.5);
    EXPECT_TRUE(meter->getLight()->isVisible());
    EXPECT_FALSE(lit(meter, 1));
    EXPECT_EQ(ItemStarMeter::getStars(), 0);

    harness_.step(0.3);  // past 25 %
    EXPECT_TRUE(lit(meter, 1));
    EXPECT_EQ(ItemStarMeter::getStars(), 1);

    harness_.step(2.0);
    // It stops at the score's share, 50 %, exactly on the second notch.
    EXPECT_FLOAT_EQ(meter->getBar()->getPercent(), 50);
    EXPECT_TRUE(lit(meter, 2));
    EXPECT_FALSE(lit(meter, 3));
    EXPECT_EQ(ItemStarMeter::getStars(), 2);
    EXPECT_EQ(meter->getLight()->getPositionX(), 101);  // 50 % of 198 + 2
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"yk_red_large", "yk_red_large"}));

    // A score just short of the third star never lights it, however long the bar runs.
    ItemStarMeter::addScore(995);
    harness_.step(5.0);
    EXPECT_NEAR(meter->getBar()->getPercent(), 99.75, 0.01);
    EXPECT_FALSE(lit(meter, 3));
    EXPECT_EQ(ItemStarMeter::getStars(), 2);
}

TEST_F(StarMeterTest, WithoutAThirdStarScoreTheBarFillsAndEveryStarLights) {
    ItemStarMeter* meter = attach({0, 0, 0});
    harness_.step(6.0);
    EXPECT_FLOAT_EQ(meter->getBar()->getPercent(), 100);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(lit(meter, n)) << n;
    EXPECT_EQ(ItemStarMeter::getStars(), 3);
}

TEST_F(StarMeterTest, AttachingStartsTheLevelAtNoScoreAndNoStars) {
    attach({500, 1000, 2000});
    ItemStarMeter::addScore(2500);
    harness_.step(6.0);
    EXPECT_EQ(ItemStarMeter::getStars(), 3);
    ItemStarMeter* next = attach({500, 1000, 2000});
    EXPECT_EQ(ItemStarMeter::getInstance(), next);
    EXPECT_EQ(ItemStarMeter::score, 0);
    EXPECT_EQ(ItemStarMeter::getStars(), 0);
}

TEST_F(StarMeterTest, CheckStarsCountsFromTheScoreAlone) {
    qb::LevelConfig::starScores = {500, 1000, 2000};
    struct Case {
        int score, before, after;
    };
    const Case cases[] = {
        {0, 0, 0},   {499, 0, 0}, {499, 2, 2},  // below the first star the bar's count stays
        {500, 0, 1}, {999, 0, 1}, {1000, 0, 2}, {1999, 3, 2}, {2000, 0, 3}, {50000, 1, 3},
    };
    for (const Case& c : cases) {
        ItemStarMeter::score = c.score;
        ItemStarMeter::starsCount = c.before;
        ItemStarMeter::checkStars();
        EXPECT_EQ(ItemStarMeter::getStars(), c.after) << c.score << " from " << c.before;
    }
}

}  // namespace
