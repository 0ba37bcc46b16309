/*
 * Checks when the rating popup may show, what opening it changes and what its buttons do. Whether
 * it may show depends on three things set by hand here: the current level, the stored count of
 * rate presses and a static flag for this run. Opening the popup sets that flag, and pressing Rate
 * raises the stored count.
 */
#include <gtest/gtest.h>

#include "core/user_store.h"
#include "level/layer_rate_us.h"
#include "level_screens_fixture.h"

namespace {

using qb::LayerRateUs;

class RateUsTest : public leveltest::LevelScreenTest {
  protected:
    LayerRateUs* open() {
        LayerRateUs* popup = LayerRateUs::create();
        harness_.scene()->addChild(popup, 0, LayerRateUs::kName);
        harness_.step(0.5);
        return popup;
    }
};

TEST_F(RateUsTest, CanShowOnTheRateLevelsWhileNotRatedTwiceAndOncePerRun) {
    struct Case {
        int level, presses;
        bool shown;
        bool can;
    };
    // 7 and 150 pass while their neighbours 8 and 151 fail, so the level must match exactly. One
    // press still lets it show; two or more do not.
    const Case cases[] = {
        {7, 0, false, true},  {20, 1, false, true}, {150, 0, false, true},
        {38, 0, false, true}, {8, 0, false, false}, {151, 0, false, false},
        {1, 0, false, false}, {7, 2, false, false}, {49, 5, false, false},  // rated twice: never again
        {62, 0, true, false},                                               // already shown in this run
    };
    for (const Case& c : cases) {
        qb::LevelConfig::setCurrentLevel(c.level);
        qb::setStoredInt(LayerRateUs::kPressesKey, c.presses);
        LayerRateUs::hasShow = c.shown;
        EXPECT_EQ(LayerRateUs::canShow(), c.can) << "level " << c.level << ", presses " << c.presses;
    }
}

TEST_F(RateUsTest, BuildingItCountsAsShown) {
    qb::LevelConfig::setCurrentLevel(7);
    // Checked first, so that the false below can come only from the popup.
    EXPECT_TRUE(LayerRateUs::canShow());
    LayerRateUs* popup = open();
    EXPECT_FALSE(LayerRateUs::canShow());
    EXPECT_EQ(popup->getDimLayer()->getOpacity(), qb::kDimOpacityMessage);
}

TEST_F(RateUsTest, OnlyTheRateButtonCountsAndOpensTheStorePage) {
    struct Case {
        int entry;
        int presses;
        int storePages;
    };
    const Case cases[] = {{LayerRateUs::kEntryRate, 1, 1},
                          {LayerRateUs::kEntryLater, 0, 0},
                          {qb::PopupLayer::kEntryClose, 0, 0}};
    for (const Case& c : cases) {
        harness_.scene()->removeAllChildren();
        // Without this the store page message of the first case would be counted again in the next
        // two, which expect none.
        harness_.bridge().clear();
        qb::setStoredInt(LayerRateUs::kPressesKey, 0);
        int* chain = countPosts("check_show_layer");
        LayerRateUs* popup = open();
        harness_.tap(popup->getPanelChild(c.entry));
        harness_.tap(popup->getPanelChild(c.entry));  // ignored while it closes
        EXPECT_EQ(*chain, 0);
        harness_.step(0.4);
        EXPECT_EQ(*chain, 1) << "the home scene's chain goes on 1/3 s later";
        EXPECT_EQ(harness_.scene()->getChildByName(LayerRateUs::kName), nullptr);
        // Two taps on Rate still store a single press.
        EXPECT_EQ(qb::getStoredInt(LayerRateUs::kPressesKey, 0), c.presses) << "entry " << c.entry;
        EXPECT_EQ(countMessages(qb::kMessageRatePage), c.storePages) << "entry " << c.entry;
    }
}

}  // namespace
