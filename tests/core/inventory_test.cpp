/*
 * Checks what the player owns and how it is shown: item counts, timed unlimited boosters, rewards,
 * prices, unlock levels, icons and the coin balance. Adding an item is routed by its number, so
 * the tests add through Inventory and then read the place where the amount really lives, such as
 * the stored counts, the coins, the lives or an event board's dice. The later tests follow icons
 * and coins that fly across the screen, where the amount is credited on landing, so they step the
 * harness to just before and just after that moment. Balance changes are announced by
 * notification, which the coin counter listens to.
 */
#include "core/inventory.h"

#include <gtest/gtest.h>

#include <string>

#include "board/level_config.h"
#include "core/game_clock.h"
#include "core/item_coins.h"
#include "core/layer_lives.h"
#include "core/user_store.h"
#include "eng/layout/layout_loader.h"
#include "eng/ui/text.h"
#include "events/boards/layer_dream_dash.h"
#include "events/boards/layer_monopoly.h"
#include "events/wheels/layer_jackpot.h"
#include "popup_fixture.h"

namespace {

using qb::Inventory;
using qb::ItemCoins;

class InventoryTest : public qbtest::PopupTest {};

TEST_F(InventoryTest, AFreshInstallOwnsTheDefaults) {
    EXPECT_EQ(ItemCoins::count(), 5000);
    EXPECT_EQ(Inventory::getCount(qb::kItemCoins), 5000);
    EXPECT_EQ(Inventory::getCount(0), 2);
    EXPECT_EQ(Inventory::getCount(1), 2);
    for (int item : {2, 3, 4, 5, 6, 11, 12, 13, 15, 19, 20, 24, 32})
        EXPECT_EQ(Inventory::getCount(item), 3) << item;
    for (int item = 33; item <= 37; ++item) EXPECT_EQ(Inventory::getCount(item), 0) << item;
    // The dice have no count of their own here. Inventory passes on what the board game holds.
    EXPECT_EQ(Inventory::getCount(qb::kItemBoardDice), qb::LayerMonopoly::getDice());
}

TEST_F(InventoryTest, AddingDispatchesByItem) {
    // Plain counts, floored at 0.
    Inventory::addItem(3, 4);
    EXPECT_EQ(Inventory::getCount(3), 7);
    // Writes the stored count directly, which shows the key it lives under. 2 - 5 would be -3 and
    // is held at 0.
    qb::setStoredInt("booster_count3", 2);
    Inventory::addItem(3, -5);
    EXPECT_EQ(Inventory::getCount(3), 0);

    // Items that live elsewhere.
    Inventory::addItem(qb::kItemCoins, -6000);
    // Taking 6000 from the 5000 of a new install stops at 0, so the 250 added next are counted
    // from 0 and not from a debt.
    EXPECT_EQ(ItemCoins::count(), 0);
    Inventory::addItem(qb::kItemCoins, 250);
    EXPECT_EQ(ItemCoins::count(), 250);
    // The dice are compared with their value before the change, so the test does not depend on how
    // many a new player starts with.
    const int dice = qb::LayerMonopoly::getDice();
    Inventory::addItem(qb::kItemBoardDice, 2);
    EXPECT_EQ(qb::LayerMonopoly::getDice(), dice + 2);
    const int dash = qb::LayerDreamDash::getDice();
    Inventory::addItem(qb::kItemDashDice, 3);
    EXPECT_EQ(qb::LayerDreamDash::getDice(), dash + 3);
    EXPECT_EQ(Inventory::getCount(qb::kItemDashDice), dash + 3) << "the count follows what is added";
    const int balls = qb::LayerJackpot::getBalls();
    Inventory::addItem(qb::kItemJackpotBalls, 4);
    EXPECT_EQ(Inventory::getCount(qb::kItemJackpotBalls), balls + 4);
    Inventory::addItem(qb::kItemNoEffect, 5);
    // Adding 5 leaves the count at its starting 3.
    EXPECT_EQ(Inventory::getCount(qb::kItemNoEffect), 3);

    // Unlimited lives: n minutes and full lives.
    qb::LayerLives::setLives(2);
    // The lives stand at 2 before this, so the refill to 5 can be seen. The amount is in minutes:
    // 30 * 60 = 1800 s.
    Inventory::addItem(qb::kItemUnlimitedLives, 30);
    EXPECT_EQ(qb::LayerLives::getUnlimitedLivesSecondsLeft(), 1800);
    EXPECT_EQ(qb::LayerLives::getLives(), 5);

    // The timed level-coin bonus.
    Inventory::addItem(qb::kItemLevelCoinsBonus, 2);
    // This amount is in minutes as well: 2 * 60 = 120 s.
    EXPECT_EQ(Inventory::getUnlimitedSecondsLeft(qb::kItemLevelCoinsBonus), 120);
}

TEST_F(InventoryTest, TheBundleRaisesEveryPerkAndBothChestsHearOfIt) {
    // countPosts() hands back a pointer to a running count, so the listener must be in place
    // before the item is added and the number is read through the pointer afterwards.
    int* levelChest = countPosts("refresh_level_chest");
    int* starChest = countPosts("refresh_star_chest");
    Inventory::addItem(qb::kItemBundle, 10);
    for (int item = 33; item <= 36; ++item) EXPECT_EQ(Inventory::getCount(item), 10) << item;
    // The bundle is not kept as an item. Its amount goes to items 33 to 36 and its own count stays
    // at 0.
    EXPECT_EQ(Inventory::getCount(qb::kItemBundle), 0);
    EXPECT_EQ(*levelChest, 1);
    EXPECT_EQ(*starChest, 1);

    // A single perk is raised without the post that the bundle sends, so the chest count stays at
    // 1.
    Inventory::addItem(34, 5);
    EXPECT_EQ(*levelChest, 1) << "other perks post nothing";
}

TEST_F(InventoryTest, UnlimitedTimeAddsUpAndCountsForItsBooster) {
    Inventory::addItem(7, 30);
    // What is stored is the moment the time ends, in game seconds, not the time left. Time left is
    // worked out from the clock when asked for, so nothing has to tick.
    EXPECT_EQ(qb::getStoredInt("unlimitied_booster_end_time7", 0), qb::getGameSeconds() + 1800);
    EXPECT_TRUE(Inventory::isUnlimitedActive(7));
    // Timed items 7, 8 and 9 stand for boosters 3, 4 and 5. Asking about the booster answers from
    // the timer of its timed item.
    EXPECT_TRUE(Inventory::isUnlimitedActive(3)) << "booster 3 runs unlimited while item 7 does";
    EXPECT_EQ(Inventory::getUnlimitedSecondsLeft(3), 1800);
    EXPECT_FALSE(Inventory::isUnlimitedActive(4));
    EXPECT_EQ(Inventory::getCount(3), 3) << "the count is untouched";

    harness_.advanceClock(600);
    Inventory::addItem(7, 30);
    // After 600 s, 1200 of the first 1800 s are left, and another 30 minutes make 1200 + 1800 =
    // 3000.
    EXPECT_EQ(qb::getStoredInt("unlimitied_booster_end_time7", 0), qb::getGameSeconds() + 3000);

    // Once it has run out, new time starts from now, never in the past.
    harness_.advanceClock(3001);
    // 3001 s is one second past the 3000 that were left.
    EXPECT_FALSE(Inventory::isUnlimitedActive(3));
    EXPECT_EQ(Inventory::getUnlimitedSecondsLeft(3), 0);
    // This call takes seconds, while addItem() takes minutes for the timed items. The time goes to
    // item 8 and is read through booster 4.
    Inventory::addUnlimitedTime(8, 60);
    EXPECT_EQ(Inventory::getUnlimitedSecondsLeft(4), 60);
}

TEST_F(InventoryTest, RewardsGrantOnlyTheirItems) {
    Inventory::grantReward(15, 2);
    EXPECT_EQ(Inventory::getCount(15), 5);
    Inventory::grantReward(9, 5);
    // Five minutes for item 9 show up as 300 s on booster 5.
    EXPECT_EQ(Inventory::getUnlimitedSecondsLeft(5), 300);
    Inventory::grantReward(qb::kItemCoins, 100);
    EXPECT_EQ(ItemCoins::count(), 5100);
    // A reward of one of these numbers is dropped without any effect. Item 19 keeps its starting
    // 3, item 33 stays at 0, and no unlimited lives begin.
    for (int ignored : {16, 19, 33, 37}) Inventory::grantReward(ignored, 1);
    EXPECT_EQ(Inventory::getCount(19), 3);
    EXPECT_EQ(Inventory::getCount(33), 0);
    EXPECT_FALSE(qb::LayerLives::hasUnlimitedLives());
}

TEST_F(InventoryTest, PricesAndUnlockLevels) {
    struct Row {
        int item, price, unlock;
    };
    // A price of 0 marks an item that has no coin price, and an unlock level of 0 one that has no
    // unlock level. Items 0 to 2 have a level but no price.
    for (const Row& r :
         {Row{0, 0, 12}, Row{1, 0, 15}, Row{2, 0, 13}, Row{3, 2500, 11}, Row{4, 3000, 12}, Row{5, 4000, 15},
          Row{6, 4000, 18}, Row{7, 0, 0}, Row{11, 15000, 14}, Row{15, 0, 0}}) {
        EXPECT_EQ(Inventory::getPrice(r.item), r.price) << r.item;
        EXPECT_EQ(Inventory::getUnlockLevel(r.item), r.unlock) << r.item;
    }
    qb::LevelConfig::setCurrentLevel(12);
    // Reaching the level is enough: item 0 asks for 12 and is open at 12, while item 2 asks for 13
    // and is still closed.
    EXPECT_TRUE(Inventory::isUnlocked(0));
    EXPECT_TRUE(Inventory::isUnlocked(3));
    EXPECT_FALSE(Inventory::isUnlocked(2));
    EXPECT_FALSE(Inventory::isUnlocked(11));
    // Its unlock level reads 0, yet it is not open at level 12, so 0 must not be taken as "open
    // from the start".
    EXPECT_FALSE(Inventory::isUnlocked(7)) << "only items 0..6 and 11 unlock";
    qb::LevelConfig::setCurrentLevel(18);
    EXPECT_TRUE(Inventory::isUnlocked(6));
    EXPECT_TRUE(Inventory::isUnlocked(11));
}

TEST_F(InventoryTest, IconsShowTheirAmountTheWayTheirItemReads) {
    struct Row {
        int item, amount;
        const char* shown;
    };
    // The way an amount reads depends on the item, not on its size: 1500 of item 22 is shortened
    // to thousands, while 12000 of item 26 is written out in full. The others read as minutes, a
    // multiple or a percentage.
    for (const Row& r : {Row{22, 1500, "+1,5k"}, Row{7, 30, "30min"}, Row{14, 2500, "2,500"},
                         Row{26, 12000, "12,000"}, Row{3, 2, "X2"}, Row{33, 15, "15%"}}) {
        // An item without a text of its own gives an empty optional. The fallback turns that into
        // a string that matches no row.
        EXPECT_EQ(Inventory::getAmountText(r.item, r.amount).value_or("<none>"), r.shown) << r.item;
        eng::Node* icon = Inventory::createItemIcon(r.item, r.amount, 0, false);
        ASSERT_NE(icon, nullptr) << r.item;
        auto* text = dynamic_cast<eng::ui::Text*>(icon->getChildByName("Text"));
        ASSERT_NE(text, nullptr) << r.item;
        EXPECT_EQ(text->getString(), r.shown) << r.item;
        EXPECT_TRUE(text->isVisible());
        // An icon has two labels, and with the last argument false the one from entry 79 stays
        // hidden.
        EXPECT_FALSE(icon->getChildByName(qb::getNameTableEntry(79))->isVisible());
    }
    EXPECT_FALSE(Inventory::getAmountText(23, 5).has_value()) << "item 23 keeps its layout's text";
    // The two odd cases differ: item 11 gives no node at all, so a caller has to check for null,
    // while -1 gives a node with nothing in it.
    EXPECT_EQ(Inventory::createItemIcon(11, 1, 0, false), nullptr);
    EXPECT_EQ(Inventory::createItemIcon(-1, 1, 0, false)->getChildrenCount(), 0u);
}

TEST_F(InventoryTest, IconOptionsMoveAndSwapTheLabelsAndPickThePicture) {
    eng::Node* plain = Inventory::createItemIcon(15, 1, 0, false);
    eng::Node* moved = Inventory::createItemIcon(15, 1, 12, true);
    eng::Node* amount = moved->getChildByName(qb::getNameTableEntry(79));
    EXPECT_TRUE(amount->isVisible());
    EXPECT_FALSE(moved->getChildByName("Text")->isVisible());
    // The offset is added to the place the layout gives the label, which is why a plain icon
    // serves as the reference and not a fixed height.
    EXPECT_FLOAT_EQ(amount->getPositionY(),
                    plain->getChildByName(qb::getNameTableEntry(79))->getPositionY() + 12);
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(amount)->getString(), "X1");

    // Both icons hold the same two pictures and differ in which one is visible.
    eng::Node* first = Inventory::createItemIcon(25, 1, 0, false);
    eng::Node* second = Inventory::createItemIcon(26, 1, 0, false);
    EXPECT_TRUE(first->getChildByName(qb::getNameTableEntry(165))->isVisible());
    EXPECT_FALSE(first->getChildByName(qb::getNameTableEntry(288))->isVisible());
    EXPECT_FALSE(second->getChildByName(qb::getNameTableEntry(165))->isVisible());
    EXPECT_TRUE(second->getChildByName(qb::getNameTableEntry(288))->isVisible());

    // Item 27 shows neither label, whatever the amount.
    eng::Node* hidden = Inventory::createItemIcon(27, 1, 0, false);
    EXPECT_FALSE(hidden->getChildByName("Text")->isVisible());
    EXPECT_FALSE(hidden->getChildByName(qb::getNameTableEntry(79))->isVisible());

    eng::Node* panel = Inventory::createItemIconPanel(3, 2, 0, false);
    eng::Node* slot =
        panel->getChildByName(qb::getNameTableEntry(3))->getChildByName(qb::getNameTableEntry(82));
    // Exactly one child makes sure that the first child read below is the icon itself.
    ASSERT_EQ(slot->getChildrenCount(), 1u);
    EXPECT_FALSE(slot->getChildren()[0]->getChildByName("Text")->isVisible()) << "the amount is not shown";
    EXPECT_EQ(panel->getNumberOfRunningActions(), 1u) << "its timeline loops";

    eng::Node* glowing = Inventory::createGlowingItemIcon(3, 2, 0, true);
    eng::Node* glow =
        glowing->getChildByName(qb::getNameTableEntry(3))->getChildByName(qb::getNameTableEntry(258));
    // The node has to be on the running scene before time is stepped, or its glow would not turn.
    // 2.5 s of a 10 s turn make 90 degrees, and the tolerance of 1 leaves room for frame rounding.
    harness_.scene()->addChild(glowing);
    harness_.step(2.5);
    EXPECT_NEAR(glow->getRotation(), 90, 1.0) << "a turn every 10 s";
}

TEST(FlyControlPoint, SitsBesideTheMiddleOfThePath) {
    // From (0, 0) to (100, 0) the sideways push is straight up: x = 50 + 0, y = 0.5 * k2 * 100.
    for (int seed = 0; seed < 20; ++seed) {
        // Twenty seeds sample the random factors. They lie between 0.3 and 0.7, so a path of
        // length 100 is pushed aside by 0.5 * 0.3 * 100 = 15 up to 35.
        srand48(seed);
        const eng::Vec2 p = Inventory::getFlyControlPoint(eng::Vec2(0, 0), eng::Vec2(100, 0));
        EXPECT_NEAR(p.x, 50, 1e-3);
        EXPECT_GE(p.y, 15 - 1e-3);
        EXPECT_LE(p.y, 35 + 1e-3);
        // The other variant pushes straight up whatever way the path runs: on this vertical path x
        // stays 0 and the point rises 30 to 70 above the middle at 100.
        const eng::Vec2 up = Inventory::getFlyControlPointUp(eng::Vec2(0, 0), eng::Vec2(0, 200));
        EXPECT_NEAR(up.x, 0, 1e-3);
        EXPECT_GE(up.y, 100 + 30 - 1e-3);
        EXPECT_LE(up.y, 100 + 70 + 1e-3);
    }
    // The two factors are drawn in turn, each 0.3 + (random mod 5) x 0.1.
    srand48(7);
    // Repeats the draws that the call below makes from the same seed. The order counts: the first
    // factor belongs to x, the second to y. Each call uses up two draws, so the seed is set again
    // before each one.
    const long k1 = lrand48() % 5, k2 = lrand48() % 5;
    srand48(7);
    const eng::Vec2 right = Inventory::getFlyControlPoint(eng::Vec2(0, 0), eng::Vec2(100, 0));
    EXPECT_NEAR(right.y, 0.5 * (0.3 + 0.1 * k2) * 100, 1e-3);
    srand48(7);
    const eng::Vec2 up = Inventory::getFlyControlPoint(eng::Vec2(0, 0), eng::Vec2(0, 100));
    // The push is the path's direction turned a quarter to the left, so a path going up is pushed
    // toward negative x.
    EXPECT_NEAR(up.x, -0.5 * (0.3 + 0.1 * k1) * 100, 1e-3);
    EXPECT_NEAR(up.y, 50, 1e-3);
}

TEST_F(InventoryTest, AFlyingIconCreditsWhenItArrivesAndNotBefore) {
    eng::Node* parent = eng::Node::create();
    harness_.scene()->addChild(parent);
    Inventory::playItemFlyEffect(15, parent, eng::Vec2(100, 100), eng::Vec2(600, 1200), 2, 0.8f);
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    // The carrier is removed when it lands, so it is looked at before any time is stepped.
    eng::Node* carrier = parent->getChildren()[0];
    EXPECT_FLOAT_EQ(carrier->getScale(), 0.8f);
    harness_.step(0.9);
    EXPECT_EQ(Inventory::getCount(15), 3) << "still flying";
    // The samples at 0.9 s and 1.1 s lie on both sides of the landing.
    harness_.step(0.2);
    EXPECT_EQ(Inventory::getCount(15), 5);
    EXPECT_EQ(parent->getChildrenCount(), 0u) << "the icon leaves when it has landed";
    harness_.step(1.0);
    EXPECT_EQ(Inventory::getCount(15), 5) << "credited once";
}

TEST_F(InventoryTest, AnIconRemovedInFlightStillCreditsOnce) {
    eng::Node* parent = eng::Node::create();
    harness_.scene()->addChild(parent);
    Inventory::playItemFlyEffect(3, parent, eng::Vec2(0, 0), eng::Vec2(300, 300), 4, 1.0f);
    harness_.step(0.3);
    parent->removeFromParent();  // the screen closed mid-flight
    // No frame is stepped between the removal and this check: leaving the scene pays out at once,
    // 3 + 4 = 7. The step below then shows that the landing that never came does not pay a second
    // time.
    EXPECT_EQ(Inventory::getCount(3), 7);
    harness_.step(1.0);
    EXPECT_EQ(Inventory::getCount(3), 7);
}

TEST_F(InventoryTest, CoinsEffectCreditsTheAmountInThirteenStepsAsTheCoinsLand) {
    struct Row {
        int amount, perCoin, rest;
    };
    // Each of the twelve coins brings amount / 12 in whole numbers, and a last step brings what is
    // left: 100 gives 12 * 8 = 96 and then 4. With 5 coins the twelve bring 0 and the last step
    // all 5.
    for (const Row& r : {Row{100, 8, 4}, Row{5, 0, 5}, Row{1200, 100, 0}}) {
        qb::setStoredInt("goldCount", 0);
        std::vector<int> seen;
        // The watcher has no parent, so this reference is what holds it through the frames stepped
        // below. It is declared after the vector its callback writes to, and so is released before
        // it.
        eng::RefPtr<eng::Node> watcher = eng::Node::create();
        eng::NotificationCenter::getInstance()->addObserver(watcher.get(), ItemCoins::kCountChanged,
                                                            [&seen] { seen.push_back(ItemCoins::count()); });
        eng::Node* parent = eng::Node::create();
        harness_.scene()->addChild(parent);
        harness_.audio().clear();
        ItemCoins::playAddCoinsEffect(parent, eng::Vec2(360, 200), eng::Vec2(600, 1200), r.amount);
        EXPECT_EQ(parent->getChildrenCount(), 13u) << "twelve coins and the helper";
        for (eng::Node* coin : parent->getChildren()) {
            // The helper has no children, which tells it from the coins. The drawing order is
            // checked for the coins alone.
            if (coin->getChildrenCount() > 0) {
                EXPECT_EQ(coin->getLocalZOrder(), 11);
            }
        }
        EXPECT_EQ(sounds(), std::vector<std::string>{"yk_fol_pumpkin"});

        harness_.step(1.4);
        EXPECT_EQ(ItemCoins::count(), 0) << "nothing lands before 1.5 s";
        harness_.step(2.0);
        EXPECT_EQ(ItemCoins::count(), r.amount) << r.amount;
        // Thirteen announcements come for every amount, even where a step adds 0, as the twelve
        // coins do for 5 and the last step does for 1200.
        ASSERT_EQ(seen.size(), 13u) << r.amount;
        for (int i = 0; i < 12; ++i) EXPECT_EQ(seen[i], (i + 1) * r.perCoin) << r.amount << " coin " << i;
        EXPECT_EQ(seen[12] - seen[11], r.rest);
        // The landing sound is played once for the whole group, not once per coin.
        EXPECT_EQ(countSound("yk_pol_space"), 1);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        parent->removeFromParent();
    }
}

TEST_F(InventoryTest, CoinsWidgetFollowsTheBalanceAndOpensTheStore) {
    eng::Node* screen = eng::Node::create();
    harness_.scene()->addChild(screen);
    eng::Node* counter = eng::LayoutLoader::createNode(qb::getNameTableEntry(ItemCoins::kCounterLayoutEntry));
    counter->setPosition(eng::Vec2(500, 1200));
    screen->addChild(counter);
    ItemCoins* widget = ItemCoins::create();
    // Attaches the widget to the screen and ties it to the counter. The widget itself stays
    // invisible, since the number is shown by the counter's own label.
    widget->setRootBoard(counter, screen);
    EXPECT_EQ(widget->getParent(), screen);
    EXPECT_FALSE(widget->isVisible());

    eng::Node* button = counter->getChildByName(qb::getNameTableEntry(ItemCoins::kEntryButton));
    auto* text = dynamic_cast<eng::ui::Text*>(button->getChildByName("Text"));
    ASSERT_NE(text, nullptr);
    // The label already shows the balance before any change has been announced, so tying the
    // counter must fill it in.
    EXPECT_EQ(text->getString(), "5,000");
    ItemCoins::addCoins(1234567);
    EXPECT_EQ(text->getString(), "1,239,567");

    int* store = countPosts(ItemCoins::kShowCoinsStore);
    harness_.tap(button);
    EXPECT_EQ(*store, 1);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f) << "the counter has no press effect";

    // Once the widget is gone, a balance change must not reach it (a dangling observer would).
    screen->removeFromParent();
    harness_.frames(1);
    ItemCoins::addCoins(1);
    // The balance is still raised, 1239567 + 1, with no widget left to show it.
    EXPECT_EQ(ItemCoins::count(), 1239568);
}

}  // namespace
