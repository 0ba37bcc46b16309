/*
 * Checks the villa rooms in layers: first the pure rules for prices, taps, visibility and bounds,
 * then the stored progress, then the villa layer, selection and guide running in a home scene.
 * Progress lives in the key-value store under keys made per room, while the current room and the
 * pending gift are static members that outlive a single test. A test therefore builds its harness
 * first, then writes the store and the statics it depends on, and only then builds the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/director.h"
#include "formats/name_table.h"
#include "harness.h"
#include "home/scene_home.h"
#include "home/villa/game_villa_guide.h"
#include "home/villa/game_villa_layer.h"
#include "home/villa/game_villa_select.h"
#include "home/villa/item_villa_bar.h"
#include "home/villa/villa_art.h"
#include "home/villa/villa_rules.h"
#include "killed_child.h"

namespace {

using namespace qb;
using villa::TouchAction;

// Writes the bare count without the completion, unlock and red dot that villa::buyPiece adds. That
// lets a test place a room one piece short of its end, or bought out but not marked complete.
void setBought(int room, int n) { setStoredInt(villa::boughtKey(room), n); }

// Stored stars and counts must be written before this call, because the villa layer is built from
// them. The returned scene stays current only until the next replacement.
SceneHome* buildHome(qbtest::Harness& harness) {
    SceneHome* home = SceneHome::createScene();
    eng::Director::getInstance()->replaceScene(home);
    harness.frames(1);
    return home;
}

TEST(VillaInit, RoomFromTheChoiceOnceThenTheHighestAndNoVillaAfterTheLastRoom) {
    qbtest::Harness harness;
    setStoredBool(villa::kRedDotKey, true);
    setStoredInt(villa::kMaxRoomKey, 2);
    // No choice is stored, so the highest room, 2, is taken. The same call unlocks room 0 and
    // clears the red dot.
    GameVillaLayer::initVilla();
    EXPECT_TRUE(GameVillaLayer::isShown);
    EXPECT_EQ(GameVillaLayer::roomIndex, 2);
    EXPECT_TRUE(getStoredBool(villa::unlockedKey(0), false));
    EXPECT_FALSE(getStoredBool(villa::kRedDotKey, true));

    // A stored choice wins over the highest room, but it is overwritten with -1 when read, so the
    // following call falls back to room 2.
    setStoredInt(villa::kChosenRoomKey, 1);
    GameVillaLayer::initVilla();
    EXPECT_EQ(GameVillaLayer::roomIndex, 1);
    EXPECT_EQ(getStoredInt(villa::kChosenRoomKey, 0), -1) << "the choice is shown once";
    GameVillaLayer::initVilla();
    EXPECT_EQ(GameVillaLayer::roomIndex, 2);

    // The completion of the last room alone hides the villa, even though the stored highest room
    // is still 2.
    setStoredBool(villa::completeKey(4), true);
    GameVillaLayer::initVilla();
    EXPECT_FALSE(GameVillaLayer::isShown);
    setStoredInt(villa::kChosenRoomKey, 3);
    GameVillaLayer::initVilla();
    EXPECT_TRUE(GameVillaLayer::isShown) << "a chosen room is shown even then";

    // Stored values past the table are read clamped.
    setStoredInt(villa::kChosenRoomKey, 9);
    // Rooms run from 0 to 4, so a choice of 9 becomes 4. That choice is then used up, and the
    // highest room of -7 written next is read as 0.
    GameVillaLayer::initVilla();
    EXPECT_EQ(GameVillaLayer::roomIndex, 4);
    setStoredInt(villa::kMaxRoomKey, -7);
    GameVillaLayer::initVilla();
    EXPECT_EQ(GameVillaLayer::roomIndex, 0);
    // Room 0 has 24 pieces, which caps the count read back.
    setStoredInt(villa::boughtKey(0), 99);
    EXPECT_EQ(villa::storedBought(0), 24);
}

TEST(VillaRules, PriceShownAndStarsTaken) {
    // The price decides whether a purchase is allowed, and a different amount may be taken. Room 2
    // asks for 9 and takes 6, so 8 stars are refused there although they would cover the 6.
    const int price[] = {3, 6, 9, 12, 15}, take[] = {3, 6, 6, 6, 6};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(villa::priceOf(r), price[r]) << r;
        EXPECT_EQ(villa::takeOf(r), take[r]) << r;
    }
    struct Case {
        int room, stars;
        TouchAction expected;
    } cases[] = {{1, 8, TouchAction::Buy},
                 {2, 9, TouchAction::Buy},
                 {2, 8, TouchAction::NotEnoughStars},
                 {0, 3, TouchAction::Buy},
                 {0, 2, TouchAction::NotEnoughStars},
                 {4, 14, TouchAction::NotEnoughStars}};
    for (const Case& c : cases) {
        const auto out = villa::reduceFurnitureTouch(c.room, villa::buyTag(c.room), 0, true, c.stars);
        EXPECT_EQ(out.action, c.expected) << "room " << c.room << " stars " << c.stars;
    }
}

TEST(VillaRules, FurnitureTouchReducer) {
    // Tags up to the room's piece count are pieces and the controls are numbered after them. Room
    // 0 has 24 pieces, so 25 is the badge, 26 the buy button and 27 the price button; room 1 has
    // 29, so 25 is a piece there and the badge is 30. The reducer changes nothing itself: it
    // returns the action and whether the confirmation is open afterwards.
    struct Case {
        int room, tag, bought;
        bool open;
        int stars;
        TouchAction action;
        bool openAfter;
    } cases[] = {
        {0, 25, 0, false, 50, TouchAction::OpenConfirm, true},    // first badge tap
        {0, 25, 0, true, 50, TouchAction::Buy, false},            // second badge tap buys in room 0
        {1, 30, 3, true, 50, TouchAction::Buy, false},            // and in room 1
        {3, 27, 3, true, 50, TouchAction::Buy, false},            // and in room 3
        {2, 28, 3, true, 50, TouchAction::OpenConfirm, true},     // not in room 2
        {4, 27, 3, true, 50, TouchAction::OpenConfirm, true},     // nor in room 4
        {1, 25, 26, true, 50, TouchAction::CloseConfirm, false},  // a bought piece numbered 25 never buys
        {3, 25, 20, true, 50, TouchAction::CloseConfirm, false},
        {0, 26, 0, false, 50, TouchAction::Buy, false},           // buy button
        {0, 27, 0, false, 50, TouchAction::Buy, false},           // price button
        {0, 200, 0, true, 50, TouchAction::CloseConfirm, false},  // close area
        {0, 4, 5, true, 50, TouchAction::CloseConfirm, false},    // a piece
        {0, 26, 24, true, 50, TouchAction::None, true},           // full room: nothing
        {0, 26, 0, true, 0, TouchAction::NotEnoughStars, false},
    };
    for (const Case& c : cases) {
        const auto out = villa::reduceFurnitureTouch(c.room, c.tag, c.bought, c.open, c.stars);
        EXPECT_EQ(out.action, c.action) << "room " << c.room << " tag " << c.tag;
        EXPECT_EQ(out.confirmOpen, c.openAfter) << "room " << c.room << " tag " << c.tag;
    }
    EXPECT_FALSE(villa::pressReacts(0, 100));
    EXPECT_FALSE(villa::pressReacts(0, 1));
    // Tag 25 is room 0's badge: it gives no press reaction although a finished tap on it acts.
    EXPECT_FALSE(villa::pressReacts(0, 25));
    EXPECT_TRUE(villa::pressReacts(0, 3));
}

TEST(VillaRules, WhatTheRoomShowsByBoughtCount) {
    // Pieces are indexed from 0 and counts from 1, so a count of 5 shows pieces 0 to 4.
    EXPECT_TRUE(villa::isPieceVisible(0, 4, 5));
    EXPECT_FALSE(villa::isPieceVisible(0, 5, 5));
    EXPECT_TRUE(villa::isPieceVisible(0, 12, 13));
    EXPECT_FALSE(villa::isPieceVisible(0, 12, 14)) << "room 0's piece 12 leaves after 13";
    EXPECT_TRUE(villa::isPieceVisible(1, 12, 14));

    // An old piece stays until the new one with its index is bought: with 16 bought, new piece 16
    // is still to come, and the 17th purchase replaces the old one.
    EXPECT_TRUE(villa::isOldPieceVisible(0, 16, 16));
    EXPECT_FALSE(villa::isOldPieceVisible(0, 16, 17));
    EXPECT_FALSE(villa::isOldPieceVisible(0, 4, 0)) << "room 0 has no old piece 4";
    EXPECT_TRUE(villa::isOldPieceVisible(3, 4, 2));
    EXPECT_EQ(villa::oldPieceOf(2, 18), 18);
    EXPECT_EQ(villa::oldPieceOf(4, 3), -1);

    EXPECT_TRUE(villa::isDecorationVisible(0, 22, 0)) << "room 0's are always shown";
    // Outside room 0 a decoration follows the same rule as a piece, so the one at 7 appears with
    // the eighth purchase.
    EXPECT_FALSE(villa::isDecorationVisible(2, 7, 7));
    EXPECT_TRUE(villa::isDecorationVisible(2, 7, 8));
    EXPECT_EQ(villa::decorationsOf(2).size(), 13u);
}

TEST(VillaRules, PopOrFadeByRoomAndCount) {
    using villa::RevealKind;
    // The count passed here is the one after the purchase, so it starts at 1 and ends at the
    // room's piece count.
    const auto kind = [](int room, int c) { return villa::revealOf(room, c).kind; };
    struct Case {
        int room;
        std::vector<int> pops;
    } cases[] = {{0, {11, 12, 15, 16, 19, 20, 21, 22, 23, 24}},
                 {1, {8, 13, 14, 16, 17, 18, 29}},
                 {2, {5, 6, 9, 10, 11, 13, 14, 16, 27}},
                 {3, {5, 6, 10, 11, 12, 13, 15, 16, 19, 21, 26}},
                 {4, {6, 8, 9, 10, 11, 12, 13, 15, 16, 21, 26}}};
    for (const Case& c : cases) {
        for (int n = 1; n <= villa::piecesOf(c.room); ++n) {
            // A count pops if it is listed or lies above the room's threshold of 18, 16 or 15,
            // with 20 in rooms 3 and 4 as the exception. In room 3, 17 is unlisted but above 15
            // and pops, 20 fades and 21 pops again. Listed counts that are also above the
            // threshold change nothing.
            const bool pops =
                std::find(c.pops.begin(), c.pops.end(), n) != c.pops.end() || (n > (c.room == 0   ? 18
                                                                                    : c.room == 1 ? 16
                                                                                                  : 15) &&
                                                                               !(c.room >= 3 && n == 20));
            EXPECT_EQ(kind(c.room, n), pops ? RevealKind::Pop : RevealKind::Fade) << c.room << " " << n;
        }
    }
    EXPECT_FLOAT_EQ(villa::revealOf(0, 15).popDelay, 1.0f);
    EXPECT_FLOAT_EQ(villa::revealOf(1, 13).popDelay, 1.0f);
    EXPECT_FLOAT_EQ(villa::revealOf(0, 24).badgeWait, 2.0f);
    EXPECT_FLOAT_EQ(villa::revealOf(1, 24).badgeWait, 1.3f);
    // This belongs to the visibility rule for room 0: piece 12 is hidden from a count of 14 on, so
    // the fourteenth reveal has to fade it out.
    EXPECT_TRUE(villa::revealOf(0, 14).fadeOutPiece12);
    EXPECT_EQ(villa::revealOf(0, 8).companions.size(), 2u);
    EXPECT_EQ(villa::revealOf(1, 13).companions.size(), 1u);
    EXPECT_TRUE(villa::revealOf(2, 2).hideOldAtOnce);
    EXPECT_FALSE(villa::revealOf(3, 2).hideOldAtOnce);
}

TEST(VillaRules, PanAndPetStayInTheirBounds) {
    // The height is the lowest y allowed, so with 1440 a y of 1300 is raised to 1440, while with
    // 1280 room 1 keeps its 1400. The upper limits belong to the room: x stops at 1600 in room 0
    // and at 2400 in room 1.
    struct Case {
        int room;
        eng::Vec2 in, out;
        float height;
    } pans[] = {{0, {0, 0}, {720, 1280}, 1280},        {0, {5000, 5000}, {1600, 1584}, 1280},
                {1, {0, 0}, {720, 1280}, 1280},        {1, {3000, 1400}, {2400, 1400}, 1280},
                {4, {1000, 1300}, {1000, 1440}, 1440}, {4, {1000, 2000}, {1000, 1484}, 1440}};
    for (const Case& c : pans) {
        const eng::Vec2 p = villa::clampPan(c.room, c.in, eng::Vec2(1, 1), c.height);
        EXPECT_FLOAT_EQ(p.x, c.out.x) << c.room;
        EXPECT_FLOAT_EQ(p.y, c.out.y) << c.room;
    }
    // Each axis is clamped by itself. In room 0, x keeps to -50 to 1550 and y to 30 to 1610; room
    // 1 is wider, from -450 to 1950.
    EXPECT_EQ(villa::clampPet(0, {-300, 0}), eng::Vec2(-50, 30));
    EXPECT_EQ(villa::clampPet(0, {9000, 9000}), eng::Vec2(1550, 1610));
    EXPECT_EQ(villa::clampPet(1, {-600, 100}), eng::Vec2(-450, 100));
    EXPECT_EQ(villa::clampPet(1, {2100, 100}), eng::Vec2(1950, 100));

    // The two control points lie on opposite sides of the straight line, 12 above and 12 below for
    // a distance of 100, so the flight bends one way and then the other.
    const auto [a, b] = villa::flightControls({0, 0}, {100, 0});
    EXPECT_NEAR(a.x, 40, 1e-3);
    EXPECT_NEAR(a.y, 12, 1e-3);
    EXPECT_NEAR(b.y, -12, 1e-3);
}

TEST(VillaProgress, CompletionIsWrittenWithTheLastPieceAndRepairedAtBuild) {
    qbtest::Harness harness;
    setStoredInt(villa::kMaxRoomKey, 0);
    setBought(0, 22);
    EXPECT_EQ(villa::buyPiece(0), 23);
    EXPECT_FALSE(villa::isComplete(0));
    // The 24th piece is the last of room 0. The same call that stores the count also marks the
    // room complete, raises the highest room to 1, unlocks it and sets the red dot, so no later
    // step is needed to keep the progress.
    EXPECT_EQ(villa::buyPiece(0), 24);
    EXPECT_TRUE(villa::isComplete(0));
    EXPECT_EQ(getStoredInt(villa::kMaxRoomKey, 0), 1);
    EXPECT_TRUE(villa::isUnlocked(1));
    EXPECT_TRUE(getStoredBool(villa::kRedDotKey, false));

    // The last room: complete, nothing further.
    setStoredInt(villa::kMaxRoomKey, 4);
    setStoredBool(villa::kRedDotKey, false);
    // One short of room 4's 26 pieces. There is no room 5, so the highest room must stay at 4 and
    // no red dot may appear.
    setBought(4, 25);
    villa::buyPiece(4);
    EXPECT_TRUE(villa::isComplete(4));
    EXPECT_EQ(getStoredInt(villa::kMaxRoomKey, 0), 4);
    EXPECT_FALSE(getStoredBool(villa::kRedDotKey, false));

    // A room bought out whose completion was lost is completed when the layer is built.
    setStoredInt(villa::kMaxRoomKey, 2);
    setBought(2, 27);
    // initVilla is not run here, so the room the layer is built for is set by hand.
    GameVillaLayer::roomIndex = 2;
    GameVillaLayer::isShown = true;
    GameVillaLayer* layer = GameVillaLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(villa::isComplete(2));
    EXPECT_EQ(getStoredInt(villa::kMaxRoomKey, 0), 3);
    // With all 27 pieces bought there is no next piece for the badge to point at.
    EXPECT_FALSE(layer->badge()->isVisible());
}

TEST(VillaBar, GoalAndGiftOnceAndNoGiftWithoutAGoal) {
    qbtest::Harness harness;
    // The second argument is how often the room's gift was collected: none gives the piece count
    // as the goal, one gives -1 and two give 0. Only a positive goal can be reached or used as a
    // divisor.
    EXPECT_EQ(villa::barGoal(1, 0), 29);
    EXPECT_EQ(villa::barGoal(1, 1), -1);
    EXPECT_EQ(villa::barGoal(1, 2), 0);
    setBought(0, 23);
    EXPECT_TRUE(ItemVillaBar::claimGift(0).empty());
    setBought(0, 24);
    const int coins = ItemCoins::count();
    const auto gift = ItemVillaBar::claimGift(0);
    ASSERT_EQ(gift.size(), 3u);
    // The claim credits the coins itself, so whoever shows the returned gift later must not pay it
    // again.
    EXPECT_EQ(ItemCoins::count(), coins + gift[0].amount);
    EXPECT_GE(gift[0].amount, 5000);
    EXPECT_EQ(getStoredInt(villa::collectTimesKey(0), 0), 1);
    EXPECT_TRUE(ItemVillaBar::claimGift(0).empty()) << "goal -1: no second gift";
    setStoredInt(villa::collectTimesKey(0), 2);
    EXPECT_TRUE(ItemVillaBar::claimGift(0).empty()) << "goal 0: no gift, no division";
    EXPECT_EQ(getStoredInt(villa::collectTimesKey(0), 0), 2);
    ItemVillaBar::takeUnshownGift(0);

    // The bar shows only while its goal is above 0, and never divides by it.
    for (int times : {0, 1, 2}) {
        setStoredInt(villa::collectTimesKey(0), times);
        eng::Node* node = eng::LayoutLoader::createNode(getNameTableEntry(ItemVillaBar::kLayoutEntry));
        harness.scene()->addChild(node);
        ItemVillaBar* bar = ItemVillaBar::create();
        bar->attachTo(node, 0, harness.scene());
        bar->refresh(true);
        harness.step(0.5);
        // The goals for 0, 1 and 2 collections are 24, -1 and 0, so only the first bar may show.
        EXPECT_EQ(node->isVisible(), times == 0) << times;
    }
}

TEST(VillaLayer, BuildShowsBoughtPiecesOldPiecesAndTheBadge) {
    qbtest::Harness harness;
    setStoredInt(villa::kStarsKey, 40);
    setBought(0, 8);
    SceneHome* home = buildHome(harness);
    GameVillaLayer* villa = home->getVillaLayer();
    ASSERT_NE(villa, nullptr);
    EXPECT_EQ(getStoredInt(villa::kShownRoomKey, -1), 0);
    for (int i = 0; i < 24; ++i) {
        ASSERT_NE(villa->piece(i), nullptr) << i;
        EXPECT_EQ(villa->piece(i)->isVisible(), i < 8) << i;
    }
    // With 8 bought, new piece 7 has replaced its old one, while old piece 8 waits for the ninth
    // purchase.
    EXPECT_FALSE(villa->oldPiece(7)->isVisible());
    EXPECT_TRUE(villa->oldPiece(8)->isVisible());
    EXPECT_TRUE(villa->badge()->isVisible());
    EXPECT_EQ(villa->badge()->getPosition(), GameVillaLayer::badgePositionFor(0, 8));
    // Every companion the reveals name is a node of its room.
    for (int r = 0; r < villa::kRoomCount; ++r) {
        // A layer takes its room from this static when created, so each room can be built without
        // a home scene. The static is left at the last room when the test ends.
        GameVillaLayer::roomIndex = r;
        GameVillaLayer* room = GameVillaLayer::create();
        for (const villa::Companion& c : villa::companionsOf(r))
            EXPECT_NE(findVillaNode(room->content(), c.node), nullptr) << r << " " << c.node;
        for (const villa::Decoration& d : villa::decorationsOf(r))
            EXPECT_NE(findVillaNode(room->content(), getNameTableEntry(d.entry)), nullptr)
                << r << " " << d.entry;
    }
    // The pet's position is stored in whole numbers, so the expected x is cut in the same way.
    EXPECT_EQ(getStoredInt(villa::petXKey(0), -1), static_cast<int>(GameVillaLayer::petPositionFor(0, 8).x));
}

TEST(VillaLayer, BadgeOpensTheConfirmationAndTheBuyButtonBuys) {
    qbtest::Harness harness;
    // Enough for one purchase in room 1, which asks for 6 and takes 6: 8 - 6 leaves 2, and the
    // second attempt below must fail.
    setStoredInt(villa::kStarsKey, 8);
    setStoredInt(villa::kMaxRoomKey, 1);
    setStoredBool(villa::unlockedKey(1), true);
    SceneHome* home = buildHome(harness);
    harness.step(3);
    // Touches are allowed by hand once the entry has played, so that the lock seen after the
    // purchase can only come from the purchase.
    home->setTouchesAllowed(true);
    GameVillaLayer* villa = home->getVillaLayer();
    ASSERT_NE(villa, nullptr);
    EXPECT_EQ(villa->room(), 1);
    villa->onFurnitureTouch(villa->badgeButton(), eng::ui::TouchEventType::ENDED);
    EXPECT_TRUE(villa->isConfirmOpen());
    villa->onFurnitureTouch(villa->buyButton(), eng::ui::TouchEventType::ENDED);
    EXPECT_FALSE(villa->isConfirmOpen());
    // The count and the stars change at the tap itself. The piece is checked only 1.9 s later,
    // after the flight, and the badge moves on to the next piece after that.
    EXPECT_EQ(getStoredInt(villa::boughtKey(1), 0), 1);
    EXPECT_EQ(GameVillaLayer::getStarNum(), 2) << "room 1 takes 6";
    EXPECT_FALSE(home->areTouchesAllowed()) << "locked during the flight";
    harness.step(1.7);
    EXPECT_TRUE(home->areTouchesAllowed());
    harness.step(0.2);
    EXPECT_TRUE(villa->piece(0)->isVisible());
    harness.step(2);
    EXPECT_EQ(villa->badge()->getPosition(), GameVillaLayer::badgePositionFor(1, 1));

    // Too few stars now: the notice, nothing taken.
    villa->onFurnitureTouch(villa->buyButton(), eng::ui::TouchEventType::ENDED);
    EXPECT_EQ(getStoredInt(villa::boughtKey(1), 0), 1);
    EXPECT_EQ(GameVillaLayer::getStarNum(), 2);
    EXPECT_NE(home->getChildByName("NodeVillaNotice"), nullptr);
}

TEST(VillaLayer, LastPieceCompletesAndOpensTheChoiceWithItsUnlock) {
    qbtest::Harness harness;
    setStoredInt(villa::kStarsKey, 10);
    setBought(0, 23);
    SceneHome* home = buildHome(harness);
    harness.step(3);
    home->setTouchesAllowed(true);
    GameVillaLayer* villa = home->getVillaLayer();
    // The flag is static and may still be set by an earlier test.
    ItemVillaBar::villaGiftPending = false;
    const int coins = ItemCoins::count();
    villa->onFurnitureTouch(villa->buyButton(), eng::ui::TouchEventType::ENDED);
    EXPECT_TRUE(villa::isComplete(0)) << "written at the tap";
    EXPECT_GT(ItemCoins::count(), coins) << "the gift is credited at once";
    const int credited = ItemCoins::count();
    // Everything is stored by now, but the selection must wait until the last piece has been
    // revealed.
    EXPECT_EQ(home->getChildByName(GameVillaLayer::kVillaViewName), nullptr);
    harness.step(4.0);
    auto* select = dynamic_cast<GameVillaSelect*>(home->getChildByName(GameVillaLayer::kVillaViewName));
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->isUnlockRunning());
    EXPECT_TRUE(ItemVillaBar::villaGiftPending);
    // Taps are ignored while it runs.
    EXPECT_EQ(villaTap(GameVillaSelect::kCloseTag, true), VillaTap::Ignore);
    // Meanwhile the bar shows the gift, which pays nothing more.
    harness.step(2.5);
    EXPECT_NE(home->getChildByName("VillaGift"), nullptr);
    // This is 11.5 s after the tap, long enough for the unlock to end and a new home scene to
    // replace the old one.
    harness.step(5.0);
    EXPECT_EQ(ItemCoins::count(), credited);
    EXPECT_FALSE(ItemVillaBar::villaGiftPending);
    // The new home scene has taken the chosen villa.
    EXPECT_NE(SceneHome::instance, home);
    // The unlock stored room 1 as the choice, and building the new scene read it and put it back
    // to -1.
    EXPECT_EQ(GameVillaLayer::roomIndex, 1);
    EXPECT_EQ(getStoredInt(villa::kChosenRoomKey, 0), -1);
}

TEST(VillaLayer, PetDragStopsAtTheEdgeStaysThroughPurchasesAndReturnsOnTheNextBuild) {
    qbtest::Harness harness;
    setStoredInt(villa::kStarsKey, 20);
    SceneHome* home = buildHome(harness);
    harness.step(3);
    home->setTouchesAllowed(true);
    GameVillaLayer* villa = home->getVillaLayer();
    const float period = villa->idlePeriod();
    EXPECT_TRUE(period > 6.8f && period < 10.2f) << period;
    eng::Node* pet = villa->pet();
    ASSERT_NE(pet, nullptr);
    // Touches are given in world coordinates, while the pet's position is relative to its parent.
    const eng::Vec2 at = pet->getParent()->convertToWorldSpace(pet->getPosition());
    villa->beginTouch(at + eng::Vec2(0, 50));
    EXPECT_TRUE(villa->isPetBusy()) << "a touch on the pet makes it dance or smile";
    // The drag goes far past the corner, so both axes end at room 0's limits, and the clamped
    // point is what gets stored.
    villa->moveTouch(at, eng::Vec2(-5000, 5000));
    villa->endTouch(at);
    EXPECT_EQ(pet->getPosition(), eng::Vec2(-50, 1610));
    EXPECT_EQ(getStoredInt(villa::petXKey(0), 0), -50);
    EXPECT_EQ(getStoredInt(villa::petYKey(0), 0), 1610);

    // A pan moves the room, not the pet, and stays in its bounds.
    villa->beginTouch(eng::Vec2(600, 700));
    // This touch starts away from the pet, so the same calls move the room. The huge step left is
    // held at the lower x limit of 720.
    villa->moveTouch(eng::Vec2(600, 700), eng::Vec2(-5000, 0));
    villa->endTouch(eng::Vec2(600, 700));
    EXPECT_FLOAT_EQ(villa->content()->getPositionX(), 720);
    EXPECT_EQ(pet->getPosition(), eng::Vec2(-50, 1610));

    villa->buyNextPiece();
    villa->playBuyAnimation(villa::priceOf(0));
    harness.step(4);
    EXPECT_EQ(pet->getPosition(), eng::Vec2(-50, 1610)) << "stays where it was dropped";
    // The first wait was between 6.8 and 10.2 s; once that idle has played, the later ones are at
    // least 16.8 s apart.
    EXPECT_GE(villa->idlePeriod(), 16.8f) << "the first idle has played";

    SceneHome* again = buildHome(harness);
    GameVillaLayer* rebuilt = again->getVillaLayer();
    // A new layer places the pet by the bought count, now 1, and not by the position the drag had
    // stored.
    EXPECT_EQ(rebuilt->pet()->getPosition(), GameVillaLayer::petPositionFor(0, 1));
}

TEST(VillaSelect, DisplayStateAndTapDispatch) {
    qbtest::Harness harness;
    setStoredBool(villa::unlockedKey(0), true);
    setStoredBool(villa::completeKey(0), true);
    setStoredBool(villa::unlockedKey(1), true);
    setStoredInt(villa::kMaxRoomKey, 1);
    setBought(1, 7);
    // Room 0 is finished, room 1 is open with 7 of 29 pieces and room 2 was never unlocked, so the
    // three items cover each display. The last argument marks a villa whose unlock is being
    // played, which keeps it locked on screen although the store already has it open.
    VillaItemState s0 = villaItemState(0, 1, false), s1 = villaItemState(1, 1, false),
                   s2 = villaItemState(2, 1, false);
    EXPECT_FALSE(s0.locked);
    EXPECT_TRUE(s0.complete);
    EXPECT_FALSE(s0.progress);
    EXPECT_FALSE(s1.locked);
    EXPECT_TRUE(s1.progress);
    EXPECT_EQ(s1.progressBought, 7);
    EXPECT_EQ(s1.progressPieces, 29);
    EXPECT_TRUE(s2.locked);
    EXPECT_TRUE(villaItemState(1, 1, true).locked) << "the villa being unlocked still shows its lock";

    // A villa's tag is its room index and 10 is the close button. While an unlock runs, even a tap
    // on an open villa is ignored.
    EXPECT_EQ(villaTap(1, false), VillaTap::Choose);
    EXPECT_EQ(villaTap(2, false), VillaTap::Locked);
    EXPECT_EQ(villaTap(10, false), VillaTap::Close);
    EXPECT_EQ(villaTap(1, true), VillaTap::Ignore);

    for (int r = 0; r < 5; ++r) {
        setStoredBool(villa::unlockedKey(r), true);
        setStoredBool(villa::completeKey(r), true);
    }
    setStoredInt(villa::kMaxRoomKey, 4);
    for (int r = 0; r < 5; ++r) {
        EXPECT_TRUE(villaItemState(r, 4, false).complete) << r;
        EXPECT_FALSE(villaItemState(r, 4, false).locked) << r;
    }
}

TEST(VillaSelect, AGiftFlagWithoutASecondVillaPlaysNoUnlock) {
    qbtest::Harness harness;
    // Nothing past the first villa is unlocked, so there is no unlock to play. The flag must be
    // cleared all the same, or it would still be pending at the next opening.
    ItemVillaBar::villaGiftPending = true;
    GameVillaSelect* select = GameVillaSelect::create();
    harness.scene()->addChild(select);
    EXPECT_FALSE(select->isUnlockRunning());
    EXPECT_FALSE(ItemVillaBar::villaGiftPending);
}

TEST(VillaGuide, BuyWithTooFewStarsStaysAndButtonsDieOnClose) {
    qbtest::Harness harness;
    // One star below room 0's price of 3.
    setStoredInt(villa::kStarsKey, 2);
    SceneHome* home = buildHome(harness);
    harness.step(3);
    home->setTouchesAllowed(true);
    GameVillaGuide* guide = GameVillaGuide::create(home->getVillaLayer());
    home->addPopup(guide, GameVillaGuide::kName);
    guide->show(1);
    // The guide counts as shown as soon as it opens, not when something is bought, so it will not
    // be offered again even if the player leaves it.
    EXPECT_TRUE(getStoredBool(villa::kGuideShownKey, false));
    EXPECT_FALSE(GameVillaLayer::shouldShowGuide());
    harness.tap(guide->buyButton());
    // A refused purchase leaves the guide open, so the same button works once there are enough
    // stars.
    EXPECT_FALSE(guide->isClosing());
    EXPECT_EQ(getStoredInt(villa::boughtKey(0), 0), 0);

    setStoredInt(villa::kStarsKey, 5);
    harness.tap(guide->buyButton());
    EXPECT_TRUE(guide->isClosing());
    EXPECT_EQ(getStoredInt(villa::boughtKey(0), 0), 1);
    EXPECT_EQ(GameVillaLayer::getStarNum(), 2);
    harness.step(2);
    // The stars are filled up again so that only the closing state, and not a shortage, can stop
    // this purchase.
    setStoredInt(villa::kStarsKey, 5);
    harness.tap(guide->buyButton());
    EXPECT_EQ(getStoredInt(villa::boughtKey(0), 0), 1) << "a closing guide buys nothing more";
}

// The app killed during the unlock animation: the completion and the gift are in the store.
TEST(VillaProgress, AKillDuringTheUnlockLosesNeitherCompletionNorGift) {
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& harness) {
        setStoredInt(villa::kStarsKey, 10);
        setStoredInt(villa::boughtKey(0), 23);
        SceneHome* home = buildHome(harness);
        harness.step(3);
        home->setTouchesAllowed(true);
        // The coin count before the purchase goes into the same store, since variables of the
        // killed run cannot reach the checks below.
        setStoredInt("probe_coins", ItemCoins::count());
        GameVillaLayer* villa = home->getVillaLayer();
        villa->onFurnitureTouch(villa->buyButton(), eng::ui::TouchEventType::ENDED);
        // Long enough for the selection to open and its unlock to start, but short of the unlock's
        // end.
        harness.step(5.0);
    });
    ASSERT_FALSE(dir.empty());

    qbtest::Harness harness;
    // The harness comes first and the killed run's store is opened over it, so the checks read
    // what that run had written.
    qbtest::reopenStore(dir);
    EXPECT_TRUE(villa::isComplete(0));
    EXPECT_EQ(getStoredInt(villa::kMaxRoomKey, 0), 1);
    EXPECT_TRUE(villa::isUnlocked(1));
    EXPECT_EQ(getStoredInt(villa::collectTimesKey(0), 0), 1);
    // The gift holds at least 5000 coins and its exact amount is not known here, so only the lower
    // limit is checked.
    EXPECT_GE(ItemCoins::count(), getStoredInt("probe_coins", 0) + 5000);
    // With an error code the removal reports a failure instead of throwing, so a leftover
    // directory does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
