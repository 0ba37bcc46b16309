// The level HUD on its own: the moves counter, the item buttons' counts and prices, the quit chain,
// the win-streak bar, the event counters' stacking and the tall-screen top bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/level_config.h"
#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/node_rewarded_video.h"
#include "core/ui_conventions.h"
#include "eng/io/key_value_store.h"
#include "eng/ui/button.h"
#include "eng/ui/image_view.h"
#include "eng/ui/text.h"
#include "events/wheels/node_magic_pair_ticket.h"
#include "events/wheels/node_mini_cup_ticket.h"
#include "events/wheels/node_treasure_express_ticket.h"
#include "events/wheels/node_wish_wheel_ticket.h"
#include "formats/name_table.h"
#include "home/item_quest_icon.h"
#include "level/item_add5_moves.h"
#include "level/item_end_game.h"
#include "level/item_game_streaks.h"
#include "level/item_game_undo.h"
#include "level/item_wild_bubble.h"
#include "level/layer_add_moves_video.h"
#include "level/layer_game_ui.h"
#include "level/node_booster_button.h"
#include "level_fixture.h"
#include "merge/node_merge_ticket.h"

namespace {

using qb::LayerGameUI;

// The cast is unchecked, so callers must pass a node that really is a Text.
std::string text(eng::Node* node) { return static_cast<eng::ui::Text*>(node)->getString(); }

// Builds a fresh HUD per test on top of the shared level harness. The HUD reads much of its state
// from statics, so tests set those first, call makeHud, then inspect the nodes it returns.
class HudTest : public qbtest::LevelTest {
  protected:
    // These statics outlive the test object, and gtest may run further tests in the same process.
    // Without the reset, a tall screen or a collected count set here would leak into the next
    // test.
    ~HudTest() override {
        qb::ItemQuestIcon::tempCount = 0;
        qb::NodeRewardedVideo::resetState();
        qb::LayerAddMovesVideo::hasShowAdd3 = false;
        qb::setTallScreen(false);
    }
    // Level and supply are written before create(), because what the HUD shows depends on them.
    // The HUD joins the harness scene, so the returned pointer is only good while it stays there;
    // loops call removeFromParent before making the next one.
    LayerGameUI* makeHud(int level, int remainCount = 20) {
        qb::LevelConfig::setCurrentLevel(level);
        qb::LevelConfig::bottomBubbleCounts = remainCount;
        LayerGameUI* hud = LayerGameUI::create();
        harness_.scene()->addChild(hud);
        return hud;
    }
};

TEST_F(HudTest, TheMovesCounterStartsOneBelowTheBoardsSupply) {
    // The counter is not the raw supply number: 20 passed in has to read 24.
    LayerGameUI* hud = makeHud(30, 20);
    EXPECT_EQ(text(hud->getMovesLabel()), "24");
    EXPECT_TRUE(hud->getMovesLabel()->isVisible());
    EXPECT_FALSE(hud->getWarningLabel()->isVisible());
}

// The rows pin the edges: 5 and below shows the warning label, 6 to 9 the normal label enlarged to
// 1.2, and 10 or more the normal label at 1.0. One HUD serves all rows, and their order jumps back
// and forth (42, 5, 7, 1, 0, 12), so leaving the warning is checked as well as entering it.
TEST_F(HudTest, FewMovesSwitchToThePulsingWarningNumber) {
    LayerGameUI* hud = makeHud(30);
    struct Case {
        int moves;
        bool warning;
        float scale;  // of the label that shows, once its pop is over
    };
    const Case cases[] = {{6, false, 1.2f},  {9, false, 1.2f}, {10, false, 1.0f},
                          {42, false, 1.0f}, {5, true, 0},     {7, false, 1.2f},
                          {1, true, 0},      {0, true, 0},     {12, false, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        hud->showMovesLeft(c.moves);
        // A full second lets the pop finish; read earlier, the scale could still be in
        // mid-animation.
        harness_.step(1.0);
        EXPECT_EQ(text(hud->getMovesLabel()), std::to_string(c.moves));
        // Both labels carry the number whichever one is showing, so a switch never reveals a stale
        // value.
        EXPECT_EQ(text(hud->getWarningLabel()), std::to_string(c.moves));
        EXPECT_EQ(hud->getWarningLabel()->isVisible(), c.warning);
        EXPECT_EQ(hud->getMovesLabel()->isVisible(), !c.warning);
        if (c.warning) {
            // Exactly one action matters for the step from 1 to 0: the warning is already up then,
            // and a second pulse must not pile onto the first.
            EXPECT_EQ(hud->getWarningLabel()->getNumberOfRunningActions(), 1u);  // the pulse goes on
        } else {
            EXPECT_FLOAT_EQ(hud->getMovesLabel()->getScale(), c.scale);
        }
    }
}

TEST_F(HudTest, TheShooterPlacesAreTheHiddenPlaceNodes) {
    LayerGameUI* hud = makeHud(30);
    // The first place is in the middle at x 360; the other two sit 105 to either side and 50
    // lower.
    const eng::Vec2 expected[] = {{360, 170}, {255, 120}, {465, 120}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LayerGameUI::bottomBubblePoses[i], expected[i]) << i;
        // The nodes only mark positions, so they have to stay invisible even though the
        // coordinates match them.
        EXPECT_FALSE(qb::childByEntry(hud->getBottomBar(), LayerGameUI::kPlaceEntries[i])->isVisible());
    }
}

// Each item has its own first level: item 0 opens at 12, item 2 at 13, item 11 at 14 and item 1 at
// 15. Rows just below and at these levels check the edge, and an empty string means that the label
// or panel must be hidden.
TEST_F(HudTest, ItemButtonsShowTheirCountOrTheirPriceAndLockBeforeTheirLevel) {
    struct Case {
        int level, item, owned;
        bool unlocked;
        std::string count, price;
    };
    const Case cases[] = {
        {11, 0, 2, false, "", ""},       {12, 0, 2, true, "2 left", ""},  {12, 0, 0, true, "", "5,000"},
        {12, 2, 3, false, "", ""},       {13, 2, 0, true, "", "3,000"},   {13, 11, 0, false, "", ""},
        {14, 11, 0, true, "", "15,000"}, {14, 11, 1, true, "1 left", ""}, {15, 1, 0, true, "", "5,000"},
        {15, 1, 2, true, "2 left", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " item " << c.item);
        // addItem takes a difference, so this brings the stock to exactly c.owned whatever was
        // there before. Going from the second row (2 owned) to the third (0 owned) adds -2. It
        // runs before makeHud so that the new HUD sees the right stock.
        qb::Inventory::addItem(c.item, c.owned - qb::Inventory::getCount(c.item));
        LayerGameUI* hud = makeHud(c.level);
        qb::HudItemButton* buttons[] = {hud->getWildButton(), hud->getAddMovesButton(),
                                        hud->getLineToolButton(), hud->getBoosterButton()};
        // Items 0, 1 and 2 index the array directly; item 11 is the booster in slot 3.
        qb::HudItemButton* button = buttons[c.item == 11 ? 3 : c.item];
        EXPECT_EQ(button->getButton()->isEnabled(), c.unlocked);
        // A locked button is dimmed to about half opacity as well as disabled.
        EXPECT_EQ(button->getLayoutNode()->getOpacity(), c.unlocked ? 255 : 128);
        // A locked item shows no count even when some are owned, as in the first row with 2 in
        // stock.
        EXPECT_EQ(button->getCountLabel()->isVisible(), !c.count.empty());
        EXPECT_EQ(button->getPricePanel()->isVisible(), !c.price.empty());
        if (!c.count.empty()) {
            EXPECT_EQ(text(button->getCountLabel()), c.count);
        }
        if (!c.price.empty()) {
            EXPECT_EQ(text(button->getPriceLabel()), c.price);
        }
        hud->removeFromParent();
    }
}

TEST_F(HudTest, TheAddMovesButtonHidesAfterUse) {
    LayerGameUI* hud = makeHud(20);
    qb::ItemAdd5Moves* button = hud->getAddMovesButton();
    button->hide();
    // Long enough for the hide animation to end; the timeline must then rest on frame 65 with the
    // button gone.
    harness_.step(1.2);
    EXPECT_FALSE(button->getButton()->isVisible());
    EXPECT_EQ(button->getTimeline()->getCurrentFrame(), 65);
}

// The label fills its small button in two lines at a size one can read, and stays inside it.
TEST_F(HudTest, LeaveLevelIsReadableInsideItsButton) {
    LayerGameUI* hud = makeHud(30);
    eng::Node* button = hud->getQuitButton()->getButton();
    ASSERT_NE(button, nullptr);
    auto* label = dynamic_cast<eng::ui::Text*>(qb::textChild(button));
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->getString().find('\n'), std::string::npos) << label->getString();
    // The size on screen is the font size times the scale, since a label can be shrunk to fit.
    // Checking the font size alone would miss that.
    EXPECT_GE(label->getFontSize() * label->getScaleY(), 16.0f) << "one line of it shrinks to about 12";
    EXPECT_LE(label->getContentSize().width * label->getScaleX(), button->getContentSize().width);
    EXPECT_LE(label->getContentSize().height * label->getScaleY(), button->getContentSize().height);
}

// The video offer wins over both other popups, but only when a video is ready and the level is
// high enough: level 60 gets it, level 40 does not. Otherwise collected progress decides between
// the plain quit popup and the confirmation.
TEST_F(HudTest, QuitOpensTheVideoOfferFirstElseTheLeavePopups) {
    struct Case {
        int level;
        bool videoReady;
        int collected;
        int expectedEntryOrName;  // 0 quit popup, 1 confirmation, 2 video offer
    };
    const Case cases[] = {
        {30, false, 0, 0}, {30, false, 1, 1}, {60, true, 0, 2}, {60, true, 3, 2}, {40, true, 3, 1}};
    // The order matches expectedEntryOrName, so index k below stands for both the popup and the
    // expected answer.
    const std::string names[] = {qb::ItemEndGame::kQuitLevelName, qb::ItemEndGame::kConfirmQuitName,
                                 qb::getNameTableEntry(qb::ItemEndGame::kAddMovesVideoEntry)};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "level " << c.level << " ready " << c.videoReady << " collected " << c.collected);
        // The flag is static and would carry over from one row to the next, so every row starts
        // with it cleared.
        qb::LayerAddMovesVideo::hasShowAdd3 = false;
        qb::NodeRewardedVideo::isReady = c.videoReady;
        qb::ItemQuestIcon::tempCount = c.collected;
        LayerGameUI* hud = makeHud(c.level);
        hud->getQuitButton()->quit();
        // All three names are checked, so a second popup opened beside the right one also fails.
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(hud->getChildByName(names[k]) != nullptr, k == c.expectedEntryOrName) << names[k];
        }
        hud->removeFromParent();
    }
}

// Tickets of any event collected in the level lead to the confirmation, as quest progress does, so
// none are forfeited without it.
TEST_F(HudTest, QuitWithOnlyEventTicketsAsksForTheConfirmation) {
    // Pointers to the static counters let the loop raise one event's tickets at a time, proving
    // that each kind is enough by itself.
    int* tickets[] = {&qb::NodeMagicPairTicket::count, &qb::NodeMiniCupTicket::count,
                      &qb::NodeWishWheelTicket::count, &qb::NodeTreasureExpressTicket::count,
                      &qb::NodeMergeTicket::count};
    // Keeps the video offer out of the way, so only the choice between the two leave popups is
    // tested.
    qb::NodeRewardedVideo::isReady = false;
    for (int* count : tickets) {
        LayerGameUI* hud = makeHud(30);  // a new level's counters start at 0
        *count = 2;
        hud->getQuitButton()->quit();
        EXPECT_NE(hud->getChildByName(qb::ItemEndGame::kConfirmQuitName), nullptr);
        EXPECT_EQ(hud->getChildByName(qb::ItemEndGame::kQuitLevelName), nullptr);
        hud->removeFromParent();
        *count = 0;
    }
}

// The rows fit this pattern: the first draw modulo 3 gives kind 0, kind 1 or a second draw; that
// one modulo 100 gives kind 0 below 25, kind 1 below 50, else kind 2. The last draw adds one step
// when odd, to a base of 4, or 5 for kind 2. So {5, 199, 1} goes 2, then 99, then odd: kind 2 with
// 6 steps.
TEST_F(HudTest, StreakDrawsFollowTheRandomNumbers) {
    struct Case {
        std::vector<long> draws;
        int kind, steps;
    };
    const Case cases[] = {
        {{0, 0}, 0, 4},     {{3, 1}, 0, 5},     {{1, 0}, 1, 4},     {{4, 7}, 1, 5},      {{2, 24, 0}, 0, 4},
        {{2, 25, 1}, 1, 5}, {{2, 49, 0}, 1, 4}, {{2, 50, 0}, 2, 5}, {{5, 199, 1}, 2, 6}, {{2, 124, 0}, 0, 4},
    };
    for (const Case& c : cases) {
        size_t i = 0;
        // at() throws if more numbers are asked for than the row lists, and the check of i below
        // catches too few.
        const auto d = qb::ItemGameStreaks::drawStreak([&] { return c.draws.at(i++); });
        EXPECT_EQ(d.rewardKind, c.kind) << ::testing::PrintToString(c.draws);
        EXPECT_EQ(d.steps, c.steps) << ::testing::PrintToString(c.draws);
        EXPECT_EQ(i, c.draws.size());
    }
}

TEST_F(HudTest, TheStreakBarShowsItsStepsAndReward) {
    for (long seed = 1; seed <= 40; ++seed) {
        // A fixed seed makes each round repeatable, while forty seeds vary the draw.
        srand48(seed);
        LayerGameUI* hud = makeHud(30);
        qb::ItemGameStreaks* streak = hud->getStreaks();
        const auto& d = streak->getDraw();
        SCOPED_TRACE(::testing::Message() << "seed " << seed << " kind " << d.rewardKind);
        if (d.rewardKind == 2) {
            EXPECT_TRUE(d.steps == 5 || d.steps == 6);
        } else {
            EXPECT_TRUE(d.steps == 4 || d.steps == 5);
        }
        const float slot = static_cast<float>(streak->getSlotDistance());
        EXPECT_GT(slot, 0);
        // The full bar has room for six steps, and one slot width goes for each missing step: 4
        // steps cut two slots, 6 cut none.
        EXPECT_FLOAT_EQ(streak->getBar()->getContentSize().width,
                        streak->getBarFullSize().width - slot * static_cast<float>(6 - d.steps));
        // Slots count from 1. Those beyond the drawn steps are hidden, and at the start none shows
        // its picture or tick.
        for (int n = 1; n <= 6; ++n) {
            EXPECT_EQ(streak->getSlot(n)->isVisible(), n <= d.steps) << n;
            EXPECT_FALSE(
                qb::childByEntry(streak->getSlot(n), qb::ItemGameStreaks::kSlotPictureEntry)->isVisible());
            EXPECT_FALSE(
                qb::childByEntry(streak->getSlot(n), qb::ItemGameStreaks::kSlotTickEntry)->isVisible());
        }
        auto* reward = static_cast<eng::ui::ImageView*>(streak->getRewardPicture());
        // Kinds count from 0 but the picture files from 1, so kind 2 uses reward3.png.
        EXPECT_EQ(reward->getTextureName(),
                  "care/sibling/reward" + std::to_string(d.rewardKind + 1) + ".png");
        hud->removeFromParent();
    }
}

TEST_F(HudTest, OnlyRunningEventsGetACounterAndTheyStackUpTheRightEdgeAboveTheMeters) {
    // From level 23 the merge event runs by itself; the wish wheel runs while its end time lies ahead.
    eng::KeyValueStore::getInstance()->setDoubleForKey("wish_wheel_endtime", qb::getGameSeconds() + 3600.0);
    LayerGameUI* hud = makeHud(30);
    // Index 2 is the merge event and index 3 the wish wheel.
    const bool visible[5] = {false, false, true, true, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(hud->getTicketCounterNode(i)->isVisible(), visible[i]) << i;
    // Positions are relative to the parent, so they are converted to world space before comparing.
    auto world = [](eng::Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); };
    EXPECT_EQ(world(hud->getTicketCounterNode(2)), eng::Vec2(666, 340));
    // The second visible counter sits 75 above the first; hidden ones leave no gap below.
    EXPECT_EQ(world(hud->getTicketCounterNode(3)), eng::Vec2(666, 415));
}

TEST_F(HudTest, TheCountersKeepTheirPlaceOnTallScreens) {
    // Set before the HUD is made, so that its layout is built for the tall screen. The expected
    // place is the same as on a normal screen.
    qb::setTallScreen(true);
    LayerGameUI* hud = makeHud(30);
    eng::Node* merge = hud->getTicketCounterNode(2);
    ASSERT_TRUE(merge->isVisible());
    EXPECT_EQ(merge->getParent()->convertToWorldSpace(merge->getPosition()), eng::Vec2(666, 340));
}

TEST_F(HudTest, OnTallScreensOnlyTheTopBarRises) {
    qb::setTallScreen(true);
    LayerGameUI* hud = makeHud(30);
    // The top bar moves up by 160, while the item panel and bottom bar stay at 0.
    EXPECT_FLOAT_EQ(hud->getTopBar()->getPositionY(), 160);
    EXPECT_FLOAT_EQ(hud->getItemPanel()->getPositionY(), 0);
    EXPECT_FLOAT_EQ(hud->getBottomBar()->getPositionY(), 0);
}

TEST_F(HudTest, TheSwapButtonDoesNothingBeforeTheBoardTakesTheShooterBar) {
    LayerGameUI* hud = makeHud(30);
    // The test only means something while no board is attached, so it stops here if one is.
    ASSERT_EQ(hud->getBoard(), nullptr);
    harness_.tap(hud->getSwapButton());  // no board to swap on: nothing happens, nothing breaks
    EXPECT_FLOAT_EQ(hud->getSwapButton()->getScale(), 1.0f);
}

}  // namespace
