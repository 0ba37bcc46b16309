/*
 * Plays the magic pair and mini cup screens end to end: map, board, shop, help, quit, win and
 * restart popups, and the home icon. Each test writes tickets, level, coins and event end times to
 * the store, opens a map or board in a harness scene, presses buttons by their tags and steps past
 * the animations. Results are read from the store and from which named children the scene holds.
 * Many presses are made twice, since payments and popups must happen once however often a button
 * is hit. Most cases build a new Harness per round so that no state carries over.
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
#include "eng/scene/scene.h"
#include "events/event_registry.h"
#include "events/timed_events.h"
#include "events/wheels/item_magic_pair_card.h"
#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/layer_magic_pair_board.h"
#include "events/wheels/layer_magic_pair_quit.h"
#include "events/wheels/layer_magic_pair_restart.h"
#include "events/wheels/layer_magic_pair_shop.h"
#include "events/wheels/layer_magic_pair_win.h"
#include "events/wheels/layer_mini_cup.h"
#include "events/wheels/layer_mini_cup_restart.h"
#include "events/wheels/layer_tickets_buy_complete.h"
#include "events/wheels/monkey_run_icon.h"
#include "formats/name_table.h"
#include "harness.h"
#include "home/layer_coins_store.h"
#include "home/scene_base.h"
#include "killed_child.h"

namespace {

using qb::LayerMagicPair;
using qb::LayerMiniCup;

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

void runWindow(const char* key, double left = 3600) {
    store().setDoubleForKey(key, qb::getGameSeconds() + left);
}

// Looks at direct children only. Counting, unlike a lookup by name, also reveals a popup that was
// opened twice.
int countNamed(eng::Node* parent, const std::string& name) {
    int n = 0;
    for (eng::Node* child : parent->getChildren()) n += child->getName() == name ? 1 : 0;
    return n;
}

// Adds the map under its own name and z-order, because the tests and the screens look each other
// up by name in the scene. The half second lets it finish opening before a button is pressed.
template <typename Map>
Map* openMap(qbtest::Harness& h) {
    Map* map = Map::create();
    h.scene()->addChild(map, Map::kZOrder, Map::kName);
    h.step(0.5);
    return map;
}

// Every draw is 0, which fixes the deal to 0 0 1 1 2 2, so tests can pick matching or differing
// cards by index. The step of one second comes before the first tap.
qb::LayerMagicPairBoard* openBoard(qbtest::Harness& h) {
    qb::LayerMagicPairBoard* board = qb::LayerMagicPairBoard::create([] { return 0L; });
    h.scene()->addChild(board, 10, qb::LayerMagicPairBoard::kName);
    h.step(1.0);
    return board;
}

// The maps and the board are found by their child names, which the name table holds.
TEST(TicketRunNames, TheMapsAndTheBoardAreNamedByTheirTableEntries) {
    EXPECT_STREQ(qb::getNameTableEntry(LayerMiniCup::kNameEntry), LayerMiniCup::kName);
    EXPECT_STREQ(qb::getNameTableEntry(LayerMagicPair::kNameEntry), LayerMagicPair::kName);
    EXPECT_STREQ(qb::getNameTableEntry(qb::LayerMagicPairBoard::kNameEntry), qb::LayerMagicPairBoard::kName);
}

TEST(MagicPairMapScreen, PlayWithoutTheTicketsOpensTheShopAndPaysNothing) {
    qbtest::Harness h;
    runWindow(LayerMagicPair::kEndTimeKey);
    // One ticket short: the first stage costs 30, as the next test shows with 40 falling to 10.
    qb::setStoredInt(LayerMagicPair::kTicketKey, 29);
    LayerMagicPair* map = openMap<LayerMagicPair>(h);
    map->onButton(1);
    map->onButton(1);
    EXPECT_EQ(LayerMagicPair::getTickets(), 29);
    EXPECT_EQ(countNamed(h.scene(), qb::LayerMagicPairShop::kName), 1)
        << "one shop however often it is asked";
    EXPECT_EQ(h.scene()->getChildByName(qb::LayerMagicPairBoard::kName), nullptr);
}

TEST(MagicPairMapScreen, PlayPaysOnceAndTheBoardFollowsTheCurtain) {
    qbtest::Harness h;
    runWindow(LayerMagicPair::kEndTimeKey);
    qb::setStoredInt(LayerMagicPair::kTicketKey, 40);
    LayerMagicPair* map = openMap<LayerMagicPair>(h);
    map->onButton(1);
    map->onButton(1);
    // The 30 tickets are taken at the press itself, before the curtain has moved and before any
    // board exists.
    EXPECT_EQ(LayerMagicPair::getTickets(), 10) << "paid once";
    // At 2.5 s the board is still absent; by 3.5 s it has replaced the map.
    h.step(2.5);
    EXPECT_EQ(h.scene()->getChildByName(qb::LayerMagicPairBoard::kName), nullptr)
        << "the curtain opens first";
    h.step(1.0);
    EXPECT_EQ(h.scene()->getChildByName(LayerMagicPair::kName), nullptr);
    EXPECT_NE(h.scene()->getChildByName(qb::LayerMagicPairBoard::kName), nullptr);
}

TEST(MagicPairQuitPopup, StayingKeepsTheBoardAndLeavingBringsTheMapBackWithThePriceSpent) {
    struct Case {
        int tag;
        bool boardStays;
    };
    for (const Case c :
         {Case{qb::LayerMagicPairQuit::kTagStay, true}, Case{qb::LayerMagicPairQuit::kTagLeave, false}}) {
        qbtest::Harness h;
        runWindow(LayerMagicPair::kEndTimeKey);
        qb::setStoredInt(LayerMagicPair::kTicketKey, 7);
        qb::LayerMagicPairBoard* board = openBoard(h);
        board->onButton(0);
        board->onButton(0);
        ASSERT_EQ(countNamed(h.scene(), qb::LayerMagicPairQuit::kName), 1);
        auto* quit =
            static_cast<qb::LayerMagicPairQuit*>(h.scene()->getChildByName(qb::LayerMagicPairQuit::kName));
        // The first answer decides. After "stay" the late press on "leave" must do nothing, so the
        // board is still there; after "leave" a second press must not bring a second map.
        quit->press(c.tag);
        quit->press(qb::LayerMagicPairQuit::kTagLeave);
        h.step(0.5);
        EXPECT_EQ(h.scene()->getChildByName(qb::LayerMagicPairQuit::kName), nullptr) << c.tag;
        EXPECT_EQ(h.scene()->getChildByName(qb::LayerMagicPairBoard::kName) != nullptr, c.boardStays)
            << c.tag;
        EXPECT_EQ(countNamed(h.scene(), LayerMagicPair::kName), c.boardStays ? 0 : 1) << c.tag;
        // The board was opened directly here, so no price was taken in this test; the 7 tickets
        // must neither fall nor grow.
        EXPECT_EQ(LayerMagicPair::getTickets(), 7) << "nothing is given back";
        EXPECT_EQ(LayerMagicPair::getLevel(), 1) << "the level stays to be played again";
    }
}

TEST(MagicPairBoardScreen, AClearedBoardCelebratesOnceThenTheMapComesBack) {
    qbtest::Harness h;
    runWindow(LayerMagicPair::kEndTimeKey);
    qb::LayerMagicPairBoard* board = openBoard(h);
    // Draws of 0 deal 0 0 1 1 2 2: every pair lies side by side.
    for (int i : {0, 2, 4}) {
        // The rounds tap cards 0 and 1, 2 and 3, then 4 and 5, which are the three pairs of the
        // fixed deal. The 2.3 s let a pair settle before the next tap.
        h.tap(board->cardItems()[static_cast<size_t>(i)]);
        h.tap(board->cardItems()[static_cast<size_t>(i + 1)]);
        h.step(2.3);
    }
    EXPECT_EQ(countNamed(h.scene(), qb::LayerMagicPairWin::kName), 1);
    // The finished flag is set by the board and left for the map, which walks the level on once it
    // is back.
    EXPECT_TRUE(LayerMagicPair::isLevelFinished());
    h.step(3.5);
    EXPECT_EQ(h.scene()->getChildByName(qb::LayerMagicPairWin::kName), nullptr)
        << "it removes itself after 3 s";
    EXPECT_EQ(countNamed(h.scene(), LayerMagicPair::kName), 1);
    EXPECT_EQ(h.scene()->getChildByName(qb::LayerMagicPairBoard::kName), nullptr);
}

TEST(MagicPairBoardScreen, WhatTheCoinsCannotPayOpensTheShop) {
    struct Case {
        int coins, boosters, tag;
        bool shop;
    };
    // Each price is tested one coin below and exactly on it: tag 2 costs 5000, tag 3 costs 3000
    // when no booster is held. With a booster, tag 3 needs no coins at all, and tag 4 opens the
    // shop even with two boosters in stock.
    for (const Case c : {Case{4999, 2, 2, true}, Case{5000, 2, 2, false}, Case{2999, 0, 3, true},
                         Case{3000, 0, 3, false}, Case{0, 1, 3, false}, Case{0, 2, 4, true}}) {
        qbtest::Harness h;
        qb::setStoredInt(LayerMagicPair::kBoosterKey, c.boosters);
        // Adds the difference to reach the wanted balance exactly, so that 4999 and 5000 really
        // lie on either side of the price.
        qb::ItemCoins::addCoins(c.coins - qb::ItemCoins::count());
        qb::LayerMagicPairBoard* board = openBoard(h);
        if (c.tag == 2) {
            // Out of moves first: five mismatches on a board of five moves.
            for (int n = 0; n < 5; ++n) {
                // Cards 0 and 2 hold values 0 and 1, so each round is a mismatch and uses up one
                // move. The 1.6 s pass before the same two cards are tapped again.
                h.tap(board->cardItems()[0]);
                h.tap(board->cardItems()[2]);
                h.step(1.6);
            }
        }
        board->onButton(c.tag);
        EXPECT_EQ(h.scene()->getChildByName(qb::LayerMagicPairShop::kName) != nullptr, c.shop)
            << c.coins << " coins, tag " << c.tag;
        if (c.shop) {
            EXPECT_EQ(qb::ItemCoins::count(), c.coins) << "nothing paid";
        }
    }
}

// A map of the given level waiting for its completion, with its random draws fixed.
template <typename Map>
Map* openFinished(qbtest::Harness& h, int level) {
    // Level and flag are stored before the map is built and the draw is fixed before it enters the
    // scene, so the completion finds all of them in place. Time is not stepped here, which lets a
    // caller look at the map while it still waits.
    qb::setStoredInt(Map::kLevelKey, level);
    Map::setLevelFinished(true);
    Map* map = Map::create();
    map->setDraw([] { return 1L; });
    h.scene()->addChild(map, Map::kZOrder, Map::kName);
    return map;
}

TEST(TicketRunMapScreen, TheCompletionWalksOnAndPaysTheChestOnce) {
    struct Case {
        int level, next, coins;
        bool restart;
    };
    // The coins come at levels 4 and 8 only in this table: 5000 and 10000. Level 8 has no next
    // level, so it stays at 8 and the restart popup opens instead.
    for (const Case c :
         {Case{1, 2, 0, false}, Case{4, 5, 5000, false}, Case{7, 8, 0, false}, Case{8, 8, 10000, true}}) {
        qbtest::Harness h;
        runWindow(LayerMagicPair::kEndTimeKey);
        // Empties the purse, so the expected coins can be compared as a plain balance.
        qb::ItemCoins::addCoins(-qb::ItemCoins::count());
        LayerMagicPair* map = openFinished<LayerMagicPair>(h, c.level);
        EXPECT_FALSE(map->isPlayEnabled()) << "play waits for the completion";
        // After 1.1 s the level, the cleared flag and the coins are already stored, though the
        // walk and the chest still play for seconds. A stop in between therefore loses nothing.
        h.step(1.1);
        EXPECT_EQ(LayerMagicPair::getLevel(), c.next) << c.level;
        EXPECT_FALSE(LayerMagicPair::isLevelFinished());
        EXPECT_EQ(qb::ItemCoins::count(), c.coins) << "credited when decided, level " << c.level;
        // A refresh in the middle of the completion must not start it again, which would pay the
        // chest twice.
        map->refresh();
        h.step(7.0);
        EXPECT_EQ(qb::ItemCoins::count(), c.coins) << "paid once, level " << c.level;
        EXPECT_TRUE(map->isPlayEnabled()) << c.level;
        EXPECT_EQ(h.scene()->getChildByName(qb::LayerMagicPairRestart::kName) != nullptr, c.restart)
            << c.level;
    }
}

TEST(TicketRunMapScreen, EitherStartAgainButtonGoesBackToLevelOne) {
    for (int tag : {0, 1}) {
        qbtest::Harness h;
        runWindow(LayerMagicPair::kEndTimeKey);
        runWindow(LayerMiniCup::kEndTimeKey);
        openFinished<LayerMagicPair>(h, 8);
        h.step(8.0);
        auto* pair = dynamic_cast<qb::LayerMagicPairRestart*>(
            h.scene()->getChildByName(qb::LayerMagicPairRestart::kName));
        ASSERT_NE(pair, nullptr);
        EXPECT_EQ(LayerMagicPair::getLevel(), 8) << "level 8 stays until the popup's answer";
        pair->press(tag);
        h.step(0.5);
        EXPECT_EQ(LayerMagicPair::getLevel(), 1) << tag;
        EXPECT_EQ(h.scene()->getChildByName(qb::LayerMagicPairRestart::kName), nullptr);

        openFinished<LayerMiniCup>(h, 8);
        h.step(8.0);
        auto* cup =
            dynamic_cast<qb::LayerMiniCupRestart*>(h.scene()->getChildByName(qb::LayerMiniCupRestart::kName));
        ASSERT_NE(cup, nullptr);
        cup->press(tag);
        EXPECT_EQ(LayerMiniCup::getLevel(), 1) << tag;
        // The count is 1 for both tags because each round has its own harness and so starts from
        // an empty count.
        EXPECT_EQ(qb::getStoredInt(LayerMiniCup::kRestartTimesKey, 0), 1) << "the restart is counted";
    }
}

TEST(TicketRunMapScreen, AStopBeforeTheStartAgainAnswerLeavesLevelEightToPayAgain) {
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& h) {
        runWindow(LayerMagicPair::kEndTimeKey);
        qb::ItemCoins::addCoins(-qb::ItemCoins::count());
        openFinished<LayerMagicPair>(h, 8);
        // Seven seconds are enough for the chest to be credited, and the popup is left unanswered.
        // The finished flag must have been cleared along with the payment; were it still set,
        // reopening the map would pay the 10000 again.
        h.step(7.0);
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness h;
    qbtest::reopenStore(dir);
    EXPECT_EQ(LayerMagicPair::getLevel(), 8);
    EXPECT_FALSE(LayerMagicPair::isLevelFinished()) << "the chest is not paid twice";
    EXPECT_EQ(qb::ItemCoins::count(), 10000);
    std::filesystem::remove_all(dir);
}

TEST(TicketRunShop, PacksAreRequestedForTheShopsEventAndCreditedThere) {
    struct Case {
        bool miniCup;
        int tag, storeId, item, itemCount, coins, tickets;
    };
    // Store ids follow the tags, 25 + tag. Id 26 appears once for each event with equal contents,
    // so the id alone can't tell where the tickets belong; that has to come from the shop that
    // made the request.
    for (const Case c : {Case{false, 1, 26, 1, 3, 20000, 75}, Case{true, 2, 27, 0, 4, 30000, 150},
                         Case{false, 3, 28, 0, 6, 40000, 240}, Case{true, 1, 26, 1, 3, 20000, 75}}) {
        qbtest::Harness h;
        runWindow(LayerMagicPair::kEndTimeKey);
        runWindow(LayerMiniCup::kEndTimeKey);
        qb::TicketRunMap* map = c.miniCup ? static_cast<qb::TicketRunMap*>(openMap<LayerMiniCup>(h))
                                          : static_cast<qb::TicketRunMap*>(openMap<LayerMagicPair>(h));
        map->onButton(3);
        auto* shop = dynamic_cast<qb::TicketRunPopup*>(h.scene()->getChildByName("LayerMagicPairShop"));
        ASSERT_NE(shop, nullptr);
        shop->press(c.tag);
        // The request goes out as message 75 + tag, so 76 for the first pack and 78 for the third.
        EXPECT_EQ(h.bridge().messages().back(), 75 + c.tag);
        EXPECT_EQ(h.scene()->getChildByName("LayerMagicPairShop"), shop) << "the shop stays open";
        // Taken after the request and before the purchase completes, so the differences below
        // measure the credit alone.
        const int pair = LayerMagicPair::getTickets(), cup = LayerMiniCup::getTickets();
        const int coins = qb::ItemCoins::count(), items = qb::Inventory::getCount(c.item);
        qb::LayerCoinsStore::onPurchaseCompleted(c.storeId);
        // The completed purchase is credited when the scene collects it, and the returned list
        // names exactly the one id that was handed in.
        EXPECT_EQ(qb::SceneBase::creditPurchases(h.scene()), std::vector<int>{c.storeId});
        // Both events run, and both balances are checked, so tickets landing on the wrong one
        // would show.
        EXPECT_EQ(LayerMiniCup::getTickets() - cup, c.miniCup ? c.tickets : 0) << c.storeId;
        EXPECT_EQ(LayerMagicPair::getTickets() - pair, c.miniCup ? 0 : c.tickets) << c.storeId;
        EXPECT_EQ(qb::ItemCoins::count() - coins, c.coins);
        EXPECT_EQ(qb::Inventory::getCount(c.item) - items, c.itemCount);
        auto* done = dynamic_cast<qb::LayerTicketsBuyComplete*>(
            h.scene()->getChildByName(qb::LayerTicketsBuyComplete::kName));
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->shownItems(), 3);
        // Closing the popup changes nothing more.
        done->press(0);
        h.step(0.5);
        EXPECT_EQ(h.scene()->getChildByName(qb::LayerTicketsBuyComplete::kName), nullptr);
        EXPECT_EQ(qb::ItemCoins::count() - coins, c.coins);
    }
}

TEST(TicketRunMapScreen, HelpOpensOnceAndItsCrossClosesIt) {
    for (const bool miniCup : {false, true}) {
        qbtest::Harness h;
        runWindow(LayerMagicPair::kEndTimeKey);
        runWindow(LayerMiniCup::kEndTimeKey);
        qb::TicketRunMap* map = miniCup ? static_cast<qb::TicketRunMap*>(openMap<LayerMiniCup>(h))
                                        : static_cast<qb::TicketRunMap*>(openMap<LayerMagicPair>(h));
        map->onButton(2);
        map->onButton(2);
        EXPECT_EQ(countNamed(h.scene(), "LayerMagicPairHelp"), 1) << miniCup;
        auto* help = dynamic_cast<qb::TicketRunPopup*>(h.scene()->getChildByName("LayerMagicPairHelp"));
        ASSERT_NE(help, nullptr);
        help->press(qb::TicketRunPopup::kTagClose);
        // Closing is marked at once, while the node stays in the scene until its animation ends:
        // still there after 0.2 s, gone after 0.4 s. The map behind it must remain.
        EXPECT_TRUE(help->isClosing());
        h.step(0.2);
        EXPECT_NE(h.scene()->getChildByName("LayerMagicPairHelp"), nullptr)
            << "it closes over a third of a second";
        h.step(0.2);
        EXPECT_EQ(h.scene()->getChildByName("LayerMagicPairHelp"), nullptr) << miniCup;
        EXPECT_NE(h.scene()->getChildByName(miniCup ? LayerMiniCup::kName : LayerMagicPair::kName), nullptr);
    }
}

TEST(MiniCupMapScreen, PlayPaysTheStageAndClosesTheMapWithoutAGame) {
    qbtest::Harness h;
    // The reset also supplies the tickets for the first stage; paying for it below brings them to
    // exactly 0.
    LayerMiniCup::reset();
    LayerMiniCup::setRestart(true);
    LayerMiniCup* map = openMap<LayerMiniCup>(h);
    EXPECT_FALSE(LayerMiniCup::isRestart()) << "building the map clears the restart flag";
    EXPECT_EQ(qb::getStoredInt(LayerMiniCup::kShowTimeKey, 0), qb::getGameSeconds())
        << "and counts as a show";
    EXPECT_FALSE(LayerMiniCup::canAutoShow());
    map->onButton(1);
    EXPECT_EQ(LayerMiniCup::getTickets(), 0);
    // Long enough for the curtain that leads to a board in the magic pair event. Here the map
    // closes and no board follows, so the level stays at 1.
    h.step(3.5);
    EXPECT_EQ(h.scene()->getChildByName(LayerMiniCup::kName), nullptr);
    EXPECT_EQ(h.scene()->getChildByName(qb::LayerMagicPairBoard::kName), nullptr);
    EXPECT_EQ(LayerMiniCup::getLevel(), 1) << "nothing clears a stage";
}

TEST(MiniCupHome, TheIconShowsWhileTheCupRunsAndItsDescriptorIsTheCalendarsRow) {
    qbtest::Harness h;
    eng::Node* place = eng::Node::create();
    h.scene()->addChild(place);
    qb::MonkeyRunIcon* icon = qb::MonkeyRunIcon::create();
    icon->attachTo(place, h.scene());
    EXPECT_FALSE(place->isVisible()) << "not running";
    LayerMiniCup::reset();
    qb::setStoredInt(LayerMiniCup::kTicketKey, 300);
    // The icon was attached while the cup was not running and hid its place. It takes a refresh to
    // read the new state and show it.
    icon->refresh();
    EXPECT_TRUE(place->isVisible());
    icon->onTouch();
    EXPECT_NE(h.scene()->getChildByName(LayerMiniCup::kName), nullptr);

    // Clearing first makes sure that the descriptor found comes from this registration and not
    // from an earlier one.
    qb::EventRegistry::clear();
    qb::registerTimedEvents();
    const qb::EventDescriptor* cup = qb::EventRegistry::findByCalendarType(9);
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->minLevel, 3000) << "as shipped the cup never starts";
    EXPECT_TRUE(cup->canAutoShow && cup->openOnEntry && cup->bindHomeIcon);
}

}  // namespace
