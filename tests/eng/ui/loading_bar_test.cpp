/*
 * Checks that a loading bar keeps its percentage within 0 to 100 and that a progress action moves
 * it evenly over time.
 */
#include "eng/ui/loading_bar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "eng/action/action_interval.h"
#include "eng/scene/scene.h"
#include "harness.h"

namespace {

using eng::ui::LoadingBar;

TEST(LoadingBarTest, PercentIsClampedToTheBar) {
    qbtest::Harness harness;
    LoadingBar* bar = LoadingBar::create();
    // 199 / 198 gives about 100.5 and reads as 100; NAN, for which ordered comparisons are false,
    // must read as 0.
    const std::pair<float, float> cases[] = {
        {40, 40}, {0, 0}, {100, 100}, {-5, 0}, {199.0f / 198.0f * 100.0f, 100}, {1e9f, 100}, {NAN, 0},
    };
    for (auto [in, out] : cases) {
        bar->setPercent(in);
        EXPECT_EQ(bar->getPercent(), out) << "setPercent(" << in << ")";
    }
}

TEST(LoadingBarTest, ProgressToFillsItOverTime) {
    qbtest::Harness harness;
    LoadingBar* bar = LoadingBar::create("fixture_bar.png", 20);
    harness.scene()->addChild(bar);
    bar->runAction(eng::ProgressTo::create(0.5, 80));
    harness.step(0.25);
    // Half the time covers half the way from 20 to 80: 20 + 60 / 2 = 50.
    EXPECT_NEAR(bar->getPercent(), 50, 0.5);
    harness.step(0.25);
    EXPECT_FLOAT_EQ(bar->getPercent(), 80);
}

}  // namespace
