/*
 * Checks the popup shown before a level: its booster slots, the play button, the video gift, and
 * what closing gives back. A tap on a slot pays at once, from the stock or in coins, and marks the
 * choice in static arrays that outlive the popup. Closing refunds the marked choices, and so does
 * the next popup for those no level has taken. A test therefore writes stock and coins before
 * open(), taps through the harness, and compares marks, stock and coins together.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/layer_lives.h"
#include "core/user_store.h"
#include "eng/runtime/director.h"
#include "eng/ui/text.h"
#include "eng/ui/widget.h"
#include "level/item_pre_level_booster.h"
#include "level/layer_play_level.h"
#include "level/scene_game.h"
#include "level_screens_fixture.h"

namespace {

using qb::ItemPreLevelBooster;
using qb::LayerPlayLevel;

std::string textOf(eng::Node* node) {
    auto* text = dynamic_cast<eng::ui::Text*>(node);
    return text ? text->getString() : "<none>";
}

// Only wipes the marks: no coins or items are given back. The source is cleared along with the
// choice, as it tells where a refund has to go, and -1 means that no video booster has been drawn.
void clearSelections() {
    for (int i = 0; i < 4; ++i) {
        LayerPlayLevel::isSelect[i] = false;
        LayerPlayLevel::selectedFrom[i] = LayerPlayLevel::Source::None;
    }
    LayerPlayLevel::videoFinalBooster = -1;
}

class PreLevelPopupTest : public leveltest::LevelScreenTest {
  protected:
    PreLevelPopupTest() { clearSelections(); }
    // The marks are static, so without this a choice left by one test would be refunded in the
    // next popup of another.
    ~PreLevelPopupTest() override { clearSelections(); }

    LayerPlayLevel* open(int level) {
        qb::LevelConfig::setCurrentLevel(level);
        LayerPlayLevel* popup = LayerPlayLevel::create();
        harness_.scene()->addChild(popup, 0, qb::getNameTableEntry(LayerPlayLevel::kNameEntry));
        harness_.step(0.5);
        return popup;
    }
    // A part of slot i's layout ("Button_Main", "Node_PricePanel", ...).
    eng::Node* slotPart(LayerPlayLevel* popup, int i, const std::string& part) {
        // Slots count from 0 while the items behind them start at 3: slot 0 holds item 3 and slot
        // 3 holds item 6.
        return harness_.find(popup->getSlot(i)->getSlotNode(), "ItemPreLevelBooster/" + part);
    }
    void tapSlot(LayerPlayLevel* popup, int i) {
        harness_.tap(slotPart(popup, i, "Button_Main"));
        harness_.step(0.1);
    }
    // Must run before open() where a test expects coins to be paid, because a slot takes from the
    // stock first.
    static void setOwned(int item, int n) { qb::setStoredInt("booster_count" + std::to_string(item), n); }
    static void setCoins(int n) { qb::setStoredInt("goldCount", n); }
};

TEST_F(PreLevelPopupTest, SlotsSelectFromTheStockOrForCoinsAndDeselectTheSameWay) {
    struct Case {
        const char* what;
        int level, owned, coins, taps;
        bool selected;
        int ownedAfter, coinsAfter, storePosts;
    };
    // The price is 2,500: 3000 leaves 500, a second tap brings 3000 back, and 2499 is one coin
    // short, which opens the store instead. The last case has both stock and coins, so the level
    // alone holds the slot back.
    const Case cases[] = {
        {"bought", 20, 0, 3000, 1, true, 0, 500, 0},
        {"bought and given back", 20, 0, 3000, 2, false, 0, 3000, 0},
        {"from the stock", 20, 1, 100, 1, true, 0, 100, 0},
        // The second tap finds none owned; it must not pay the price out in coins.
        {"from the stock and back", 20, 1, 100, 2, false, 1, 100, 0},
        {"too few coins", 20, 0, 2499, 1, false, 0, 2499, 1},
        {"locked below its level", 10, 2, 9000, 1, false, 2, 9000, 0},
    };
    for (const Case& c : cases) {
        harness_.scene()->removeAllChildren();
        // A choice left marked by the last case would be refunded by the next popup: after
        // "bought" it would add 2,500 to the coins set here.
        clearSelections();
        setOwned(qb::kItemBooster1, c.owned);
        setCoins(c.coins);
        int* store = countPosts(qb::ItemCoins::kShowCoinsStore);
        LayerPlayLevel* popup = open(c.level);
        for (int t = 0; t < c.taps; ++t) tapSlot(popup, 0);
        EXPECT_EQ(LayerPlayLevel::isSelect[0], c.selected) << c.what;
        EXPECT_EQ(qb::Inventory::getCount(qb::kItemBooster1), c.ownedAfter) << c.what;
        EXPECT_EQ(qb::ItemCoins::count(), c.coinsAfter) << c.what;
        EXPECT_EQ(*store, c.storePosts) << c.what;
        EXPECT_EQ(slotPart(popup, 0, "Image_Check")->isVisible(), c.selected) << c.what;
    }
}

TEST_F(PreLevelPopupTest, SlotsShowThePriceTheStockOrTheLock) {
    setOwned(3, 0);
    // Owned but still locked at level 11, so the count has to stay hidden until the popup is
    // opened at level 20.
    setOwned(4, 2);
    LayerPlayLevel* popup = open(11);  // booster 3 unlocks at 11, booster 4 at 12
    EXPECT_TRUE(slotPart(popup, 0, "Node_PricePanel")->isVisible());
    EXPECT_EQ(textOf(slotPart(popup, 0, "Node_PricePanel/Text")), "2500");
    EXPECT_FALSE(slotPart(popup, 0, "Node_Owned")->isVisible());

    auto* lockedButton = dynamic_cast<eng::ui::Widget*>(slotPart(popup, 1, "Button_Main"));
    EXPECT_FALSE(lockedButton->isEnabled());
    EXPECT_EQ(slotPart(popup, 1, "Panel_Block")->getOpacity(), 128);
    EXPECT_FALSE(slotPart(popup, 1, "Node_Owned")->isVisible());

    harness_.scene()->removeAllChildren();
    popup = open(20);
    EXPECT_TRUE(slotPart(popup, 1, "Node_Owned")->isVisible());
    EXPECT_EQ(textOf(slotPart(popup, 1, "Node_Owned/Text")), "2");
    // Each slot shows its own picture; they are numbered from 1, so slot 1 has the second.
    EXPECT_TRUE(slotPart(popup, 1, "Image_Booster2")->isVisible());
    EXPECT_FALSE(slotPart(popup, 1, "Image_Booster1")->isVisible());
}

TEST_F(PreLevelPopupTest, UnlimitedTimeSelectsTheBoosterAndTakesNoTap) {
    qb::Inventory::addUnlimitedTime(9, 600);  // booster 5 runs on its timed form, item 9
    setOwned(5, 1);
    setCoins(9000);
    LayerPlayLevel* popup = open(20);
    EXPECT_TRUE(LayerPlayLevel::isSelect[2]);
    EXPECT_TRUE(slotPart(popup, 2, "Node_UnlimitedPanel")->isVisible());
    // The remaining 600 s are written as minutes and seconds.
    EXPECT_EQ(textOf(slotPart(popup, 2, "Node_UnlimitedPanel/Text")), "10:00");
    // While the time runs a tap must not deselect the booster, use up the owned one or take coins.
    tapSlot(popup, 2);
    EXPECT_TRUE(LayerPlayLevel::isSelect[2]);
    EXPECT_EQ(qb::Inventory::getCount(5), 1);
    EXPECT_EQ(qb::ItemCoins::count(), 9000);

    eng::Node* banner = qb::childByEntry(popup->getRootNode(), LayerPlayLevel::kEntryUnlimited);
    EXPECT_TRUE(banner->isVisible());
    // The banner numbers its items from 1, so slot 2 lights the third.
    EXPECT_TRUE(harness_.find(banner, "Node_UnlimitedContent/Image_UnlimitedItem3")->isVisible());
    EXPECT_FALSE(harness_.find(banner, "Node_UnlimitedContent/Image_UnlimitedItem1")->isVisible());
}

TEST_F(PreLevelPopupTest, ClosingGivesBackWhatWasChosenOnce) {
    setOwned(3, 0);  // a fresh install owns three of each
    setOwned(4, 1);
    setCoins(10000);
    LayerPlayLevel* popup = open(20);
    tapSlot(popup, 0);  // bought for 2,500
    tapSlot(popup, 1);  // taken from the stock
    EXPECT_EQ(qb::ItemCoins::count(), 7500);
    EXPECT_EQ(qb::Inventory::getCount(4), 0);
    harness_.tap(popup->getPanelChild(qb::PopupLayer::kEntryClose));
    // A second refund would lift the coins to 12,500 and the stock to 2; the first tap has to
    // clear the marks it pays back.
    harness_.tap(popup->getPanelChild(qb::PopupLayer::kEntryClose));
    EXPECT_EQ(qb::ItemCoins::count(), 10000);
    EXPECT_EQ(qb::Inventory::getCount(4), 1);
    EXPECT_FALSE(LayerPlayLevel::isSelect[0] || LayerPlayLevel::isSelect[1]);
}

TEST_F(PreLevelPopupTest, TheNextPopupGivesBackOnlyWhatNoLevelTook) {
    // With a booster in stock the tap would cost no coins, and the sums below would not hold.
    setOwned(6, 0);
    setCoins(10000);
    for (bool levelTookIt : {false, true}) {
        harness_.scene()->removeAllChildren();
        LayerPlayLevel* popup = open(20);
        tapSlot(popup, 3);  // 4,000
        // The popup is taken away without its X, so nothing is refunded here and the mark stays
        // for the next popup to find.
        harness_.scene()->removeAllChildren();
        const int paid = qb::ItemCoins::count();
        if (levelTookIt) LayerPlayLevel::isSelect[3] = false;  // the board clears what it applies
        open(20);
        // The tap left 6,000 of the 10,000 coins. If the mark is still set, the next popup returns
        // 4,000; if the level cleared it, the booster is used and the 6,000 stay.
        EXPECT_EQ(qb::ItemCoins::count(), levelTookIt ? paid : paid + 4000);
        EXPECT_FALSE(LayerPlayLevel::isSelect[3]);
        setCoins(10000);
    }
}

TEST_F(PreLevelPopupTest, PlayStartsTheLevelOnceWithALifeElseOffersTheRefill) {
    // The pass with a life comes last, as the scene change it starts is finished after the loop.
    for (int lives : {0, 1}) {
        harness_.scene()->removeAllChildren();
        qb::LayerLives::setLives(lives);
        LayerPlayLevel* popup = open(20);
        harness_.tap(popup->getPanelChild(LayerPlayLevel::kEntryPlay));
        // The second tap must neither open another refill nor start the level again.
        harness_.tap(popup->getPanelChild(LayerPlayLevel::kEntryPlay));
        int refills = 0;
        for (eng::Node* node : harness_.scene()->getChildren())
            refills += node->getName() == "LayerLivesRefill";
        EXPECT_EQ(refills, lives == 0 ? 1 : 0);
        EXPECT_EQ(eng::Director::getInstance()->isTransitionRunning(), lives == 1);
        // Says something only for the pass with a life: once the level is starting, the popup
        // takes no more input. Without a life the condition is false from the outset.
        EXPECT_FALSE(popup->acceptsInput() && lives == 1);
    }
    harness_.step(1.0);
    EXPECT_NE(dynamic_cast<qb::SceneGame*>(harness_.scene()), nullptr);
}

// The home keeps its popups at z 10: a refill at z 0 would open under the pre-level popup, unseen
// and out of reach, with the play button still answering over it.
TEST_F(PreLevelPopupTest, TheRefillOpensOverThePopupAtTheHomesPopupZ) {
    qb::LayerLives::setLives(0);
    qb::LevelConfig::setCurrentLevel(20);
    LayerPlayLevel* popup = LayerPlayLevel::create();
    // Added by hand, since open() puts the popup at z 0, where a refill at z 0 would not be
    // noticed.
    harness_.scene()->addChild(popup, 10, qb::getNameTableEntry(LayerPlayLevel::kNameEntry));
    harness_.step(0.5);
    harness_.tap(popup->getPanelChild(LayerPlayLevel::kEntryPlay));
    eng::Node* refill = harness_.scene()->getChildByName(LayerPlayLevel::kLivesRefillName);
    ASSERT_NE(refill, nullptr);
    EXPECT_GE(refill->getLocalZOrder(), popup->getLocalZOrder());
    const auto& children = harness_.scene()->getChildren();
    EXPECT_EQ(children.back(), refill) << "drawn last, so on top";
}

TEST_F(PreLevelPopupTest, TheVideoGiftShowsFromLevel101WhileAVideoIsReady) {
    struct Case {
        int level;
        bool ready, box;
    };
    for (const Case& c : {Case{100, true, false}, Case{101, false, false}, Case{101, true, true}}) {
        harness_.scene()->removeAllChildren();
        qb::NodeRewardedVideo::isReady = c.ready;
        LayerPlayLevel* popup = open(c.level);
        EXPECT_EQ(popup->getPanelChild(LayerPlayLevel::kEntryVideoBox)->isVisible(), c.box) << c.level;
        // The video box takes the place of the play button, so exactly one of the two shows: at
        // 100 with a video, or at 101 without one, it is the button.
        EXPECT_EQ(popup->getPanelChild(LayerPlayLevel::kEntryPlay)->isVisible(), !c.box) << c.level;
    }
}

TEST_F(PreLevelPopupTest, AWatchedVideoDrawsOneBoosterAndStartsTheLevel) {
    qb::NodeRewardedVideo::isReady = true;
    LayerPlayLevel* popup = open(101);
    eng::Node* box = popup->getPanelChild(LayerPlayLevel::kEntryVideoBox);
    harness_.tap(qb::childByEntry(box, LayerPlayLevel::kEntryVideo));
    EXPECT_EQ(qb::NodeRewardedVideo::type, qb::kVideoGiftBooster);
    EXPECT_EQ(countMessages(qb::kMessageRewardedVideo), 1);

    // Plays the part of the report that the video was watched, which sets off the draw.
    eng::NotificationCenter::getInstance()->postNotification(qb::NodeRewardedVideo::kWatchedNotification);
    EXPECT_NE(popup->getChildByName(LayerPlayLevel::kGiftLayerName), nullptr);
    EXPECT_FALSE(box->isVisible());
    // The roulette runs to its end: Close does nothing meanwhile.
    harness_.tap(popup->getPanelChild(qb::PopupLayer::kEntryClose));
    EXPECT_FALSE(popup->isClosing());
    harness_.step(2.2);
    // Still -1 at 2.2 s; the draw is settled by 2.4 s.
    EXPECT_EQ(LayerPlayLevel::videoFinalBooster, -1);
    harness_.step(0.2);
    // The draw may fall on any of the four slots' items, 3 to 6, so the test checks the range
    // rather than one value.
    EXPECT_GE(LayerPlayLevel::videoFinalBooster, 3);
    EXPECT_LE(LayerPlayLevel::videoFinalBooster, 6);
    EXPECT_FALSE(eng::Director::getInstance()->isTransitionRunning());
    // Brings the time to 2.2 + 0.2 + 1.4 = 3.8 s, just past the moment the level starts by itself.
    harness_.step(1.4);  // 3.7 s after the video
    EXPECT_TRUE(eng::Director::getInstance()->isTransitionRunning());
}

TEST_F(PreLevelPopupTest, ClosingInTheLevelSceneGoesHomeAndOnTheHomeSceneOnlyCloses) {
    for (bool inLevel : {false, true}) {
        harness_.scene()->removeAllChildren();
        // Set to the launch value so that the home scene case can show it was left alone.
        qb::SceneHome::fromType = qb::kEnterFromLaunch;
        int* home = countPosts("go_to_level");
        LayerPlayLevel* popup = open(20);
        popup->setOpenedInLevelScene(inLevel);
        harness_.tap(popup->getPanelChild(qb::PopupLayer::kEntryClose));
        // In the level scene the first tap already leads home, so the second must not post again.
        harness_.tap(popup->getPanelChild(qb::PopupLayer::kEntryClose));
        EXPECT_EQ(*home, inLevel ? 1 : 0);
        EXPECT_EQ(qb::SceneHome::fromType, inLevel ? qb::kEnterFromLevelLeft : qb::kEnterFromLaunch);
        harness_.step(0.5);
        EXPECT_EQ(harness_.scene()->getChildByName(qb::getNameTableEntry(LayerPlayLevel::kNameEntry)),
                  nullptr);
    }
}

TEST_F(PreLevelPopupTest, NamesTheLevel) {
    LayerPlayLevel* popup = open(20);
    // The title entry is the node around the text, so the text is fetched from inside it first.
    EXPECT_EQ(textOf(qb::textChild(popup->getPanelChild(qb::PopupLayer::kEntryTitle))), "Level 20");
}

}  // namespace
