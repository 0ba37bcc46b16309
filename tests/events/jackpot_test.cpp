/*
 * Tests the jackpot event from its stored numbers up to the running board. The model and rule
 * tests call LayerJackpot's static methods on the meter, balls, gifts, prizes and slot geometry.
 * The board tests open the real scene, press drop and step frames until the ball's prize is
 * decided. Balls, coins and tickets pass through the key-value store, so a test stores them before
 * it opens the board. The helpers build on one another: startEvent opens the window, openBoard
 * shows the scene, runUntilLanded waits for the prize, and dropAfter and dropAboveSlot arrange
 * whole drops on top of these.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/layer_lives.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/physics/physics_body.h"
#include "eng/render/texture.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/wheels/layer_jackpot.h"
#include "events/wheels/layer_jackpot_icon.h"
#include "harness.h"
#include "home/layer_coins_store.h"
#include "killed_child.h"

namespace {

using qb::LayerJackpot;

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

// The default of 100000 seconds lies inside the event's window of 172800. A longer time would
// count as not running.
void startEvent(int secondsLeft = 100000) {
    store().setDoubleForKey("jackpot_endTime", qb::getGameSeconds() + secondsLeft);
}

// Reading caps the meter at 5, but converting works on the stored number: 7 reads as 5, and one
// ball costs 5, so 2 stay. A stored -3 reads as 0, and converting leaves it alone.
TEST(JackpotModel, MeterReadsCappedAndAFullMeterKeepsItsSurplus) {
    qbtest::Harness harness;
    struct Case {
        int stored, read, afterConvert, balls;
    };
    for (const Case c :
         {Case{0, 0, 0, 0}, Case{4, 4, 4, 0}, Case{5, 5, 0, 1}, Case{7, 5, 2, 1}, Case{-3, 0, -3, 0}}) {
        qb::setStoredInt("jackpot_ticket", c.stored);
        qb::setStoredInt("dropFreeCount", 0);
        EXPECT_EQ(LayerJackpot::getTickets(), c.read) << c.stored;
        // The return value tells whether a ball was made, which the icon and other callers can't
        // see from the capped reading.
        EXPECT_EQ(LayerJackpot::convertTickets(), c.balls == 1) << c.stored;
        EXPECT_EQ(qb::getStoredInt("jackpot_ticket", 0), c.afterConvert) << c.stored;
        EXPECT_EQ(LayerJackpot::getBalls(), c.balls) << c.stored;
    }
    // Adding starts from the capped reading, so 9 becomes 5 + 1 = 6 and the surplus of 4 is lost.
    // Converting before adding is what keeps a surplus.
    qb::setStoredInt("jackpot_ticket", 9);
    LayerJackpot::addTickets(1);
    EXPECT_EQ(qb::getStoredInt("jackpot_ticket", 0), 6) << "adds to the capped read";
}

// Showing by itself needs a running window, at least 2 balls and a gap of more than 780 seconds
// since the last time: 780 is refused, 781 passes. Ends at 0 and at 172801 seconds both count as
// not running, even with 5 balls.
TEST(JackpotModel, AutoShowNeedsTheWindowTwoBallsAndAGap) {
    qbtest::Harness harness;
    struct Case {
        int left, balls, shownAgo;
        bool show;
    };
    for (const Case c : {Case{1000, 2, 0, true}, Case{1000, 1, 0, false}, Case{1000, 2, 780, false},
                         Case{1000, 2, 781, true}, Case{0, 5, 0, false}, Case{172801, 5, 0, false}}) {
        startEvent(c.left);
        qb::setStoredInt("dropFreeCount", c.balls);
        // A 0 in the table stores 0, which means never shown, rather than shown at this moment.
        qb::setStoredInt("last_jack_showtime", c.shownAgo ? qb::getGameSeconds() - c.shownAgo : 0);
        EXPECT_EQ(LayerJackpot::canAutoShow(), c.show) << c.left << " " << c.balls << " " << c.shownAgo;
    }
    LayerJackpot::markShown();
    EXPECT_EQ(qb::getStoredInt("last_jack_showtime", 0), qb::getGameSeconds());
}

TEST(JackpotModel, FreeGiftEveryThreeHoursAndTheFourthGivesABall) {
    qbtest::Harness harness;
    qb::setStoredInt("dropFreeCount", 0);
    // The gifts add up as parts of 198: 50, 100, 145 and 199, or about 25.3, 50.5, 73.2 and 100.5
    // percent. The last step passes 100, and that is the gift that yields the ball.
    const float expected[] = {50 / 198.0f * 100, 100 / 198.0f * 100, 145 / 198.0f * 100, 199 / 198.0f * 100};
    for (int gift = 0; gift < 4; ++gift) {
        const std::optional<float> percent = LayerJackpot::takeFreeGift();
        ASSERT_TRUE(percent) << gift;
        EXPECT_FLOAT_EQ(*percent, expected[gift]);
        EXPECT_EQ(LayerJackpot::getBalls(), gift == 3 ? 1 : 0);
        // An empty optional means the gift is not ready yet, and the refused call must not move
        // the cycle on or restart the wait.
        EXPECT_FALSE(LayerJackpot::takeFreeGift()) << "at once again";
        // The wait is 10800 seconds, so 10799 is the last second that refuses and one more makes
        // the gift ready.
        harness.advanceClock(10799);
        EXPECT_FALSE(LayerJackpot::freeGiftReady()) << "one second short";
        harness.advanceClock(1);
        EXPECT_TRUE(LayerJackpot::freeGiftReady());
    }
    EXPECT_EQ(qb::getStoredInt("goodPercentIndex", -1), 0) << "a new cycle";
    EXPECT_FLOAT_EQ(LayerJackpot::giftPercent(0), 0);
    EXPECT_GT(expected[3], 100.0f);
}

// Follows a prize from its index to what the player gets and to the icon that pictures it. The
// draw is handed in rather than rolled here, so a prize with several outcomes can be checked:
// index 3 gives item 3, 4 or 5 for draws 0, 1 and 2.
TEST(JackpotModel, EveryPrizeCreditsItsReward) {
    qbtest::Harness harness;
    struct Case {
        int index;
        long draw;
        int item;  // -1: coins, -2: lives seconds, -3: ball
        int amount;
        int picture;
        int iconItem;  // the item icon that pictures it, with the amount its label shows
        int iconAmount;
    };
    // Lives are granted in seconds but labelled in minutes: 7200 shows as 120 and 1800 as 30.
    // Index 9 lies beyond the board's slots 0 to 8 and pays a ball.
    const Case cases[] = {
        {0, 0, 3, 1, 0, 3, 1},       {1, 0, -2, 7200, 1, 16, 120}, {2, 0, -1, 2800, 2, 14, 2800},
        {3, 0, 3, 1, 0, 3, 1},       {3, 1, 4, 1, 9, 4, 1},        {3, 2, 5, 1, 10, 5, 1},
        {5, 3, 6, 1, 11, 6, 1},      {4, 0, 1, 1, 4, 1, 1},        {6, 0, -1, 2800, 6, 14, 2800},
        {7, 0, -2, 1800, 7, 16, 30}, {8, 0, 2, 1, 8, 2, 1},        {9, 0, -3, 1, 3, 23, 1}};
    for (const Case& c : cases) {
        const LayerJackpot::Prize prize = LayerJackpot::prizeOf(c.index, c.draw);
        EXPECT_EQ(prize.picture, c.picture) << c.index;
        const LayerJackpot::PrizeIcon icon = LayerJackpot::prizeIcon(prize);
        EXPECT_EQ(icon.item, c.iconItem) << c.index;
        EXPECT_EQ(icon.amount, c.iconAmount) << c.index;
        // Balances pile up over the loop, so a grant is judged by the difference from what was
        // held just before it.
        const int coins = qb::ItemCoins::count(), balls = LayerJackpot::getBalls();
        const int items = c.item >= 0 ? qb::Inventory::getCount(c.item) : 0;
        qb::setStoredInt("unlimitedLivesEndTime", 0);
        const int livesBefore = qb::LayerLives::getUnlimitedLivesSecondsLeft();
        LayerJackpot::grantPrize(prize);
        if (c.item >= 0) {
            EXPECT_EQ(qb::Inventory::getCount(c.item), items + c.amount) << c.index;
        }
        if (c.item == -1) {
            EXPECT_EQ(qb::ItemCoins::count(), coins + c.amount) << c.index;
        }
        // The time left is counted against a clock, so one second may have passed between the
        // grant and this reading.
        if (c.item == -2) {
            EXPECT_GE(qb::LayerLives::getUnlimitedLivesSecondsLeft(), livesBefore + c.amount - 1);
        }
        if (c.item == -3) {
            EXPECT_EQ(LayerJackpot::getBalls(), balls + 1);
        }
    }
}

// Works on plain coordinates and needs no harness. A point over the middle slot gives no slot at
// all, since the catcher decides that one, which is why 4 is missing from the expected values.
TEST(JackpotRules, SlotsByWorldPositionWithTheMiddleLeftToTheCatcher) {
    struct Case {
        eng::Vec2 at;
        bool tall;
        std::optional<int> slot;
    };
    // The tall flag moves the accepted area up: at x 223 a tall check takes y 695 and refuses 615,
    // the height that suits the normal one. The last two rows pin the left edge, where 207 is
    // inside and 206.9 is not.
    const Case cases[] = {{{223, 615}, false, 0},
                          {{257, 575}, false, 1},
                          {{290, 554}, false, 2},
                          {{324, 543}, false, 3},
                          {{360, 461}, false, std::nullopt},
                          {{396, 543}, false, 5},
                          {{430, 554}, false, 6},
                          {{463, 575}, false, 7},
                          {{496, 615}, false, 8},
                          {{223, 695}, true, 0},
                          {{223, 615}, true, std::nullopt},
                          {{360, 700}, false, std::nullopt},
                          {{207, 599}, false, 0},
                          {{206.9f, 599}, false, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(LayerJackpot::slotAt(c.at, c.tall), c.slot)
            << c.at.x << "," << c.at.y << " tall " << c.tall;
    }
}

TEST(JackpotRules, CatcherPathAndItsTiming) {
    struct Pos {
        eng::Vec2 at;
        bool caught, enters;
    };
    // The ball enters when x lies strictly between 53 and 78 and y is -395 or lower. A ball
    // already caught is refused wherever it is, so one drop cannot enter twice.
    for (const Pos p :
         {Pos{{65, -395}, false, true}, Pos{{53, -400}, false, false}, Pos{{78, -400}, false, false},
          Pos{{53.1f, -400}, false, true}, Pos{{65, -394.9f}, false, false}, Pos{{65, -500}, true, false}}) {
        EXPECT_EQ(LayerJackpot::entersCatcher(p.at, p.caught), p.enters) << p.at.x << "," << p.at.y;
    }
    struct Timing {
        float x, previous, seconds;
    };
    // The time depends on the position and on the direction, told by the previous x. Moving right,
    // 0 and 45 take 0.64 seconds while -20 and 46 take 0.3. Moving left, 65 and 100 take 0.64
    // while 64.5 and 130 take 0.3.
    for (const Timing t :
         {Timing{0, -5, 0.64f}, Timing{0, 5, 0.3f}, Timing{-20, -25, 0.3f}, Timing{45, 44, 0.64f},
          Timing{46, 45, 0.3f}, Timing{100, 105, 0.64f}, Timing{100, 95, 0.3f}, Timing{64.5f, 70, 0.3f},
          Timing{65, 70, 0.64f}, Timing{130, 131, 0.3f}}) {
        EXPECT_FLOAT_EQ(LayerJackpot::catchSeconds(t.x, t.previous), t.seconds)
            << t.x << " from " << t.previous;
    }
}

// A drop costs one ball, or 3500 coins when no ball is left. The first payment leaves the coins
// alone, and the second takes them to exactly 0.
TEST(JackpotRules, DropPaysWithAFreeBallFirstThenCoins) {
    qbtest::Harness harness;
    qb::setStoredInt("dropFreeCount", 1);
    qb::setStoredInt("goldCount", 3500);
    EXPECT_TRUE(LayerJackpot::payDrop());
    EXPECT_EQ(LayerJackpot::getBalls(), 0);
    EXPECT_EQ(qb::ItemCoins::count(), 3500);
    EXPECT_TRUE(LayerJackpot::payDrop());
    EXPECT_EQ(qb::ItemCoins::count(), 0);
    qb::setStoredInt("goldCount", 3499);
    // dropPayment answers without charging, and a refused payDrop takes nothing, so one coin short
    // leaves all 3499 in place.
    EXPECT_EQ(LayerJackpot::dropPayment(), LayerJackpot::DropPay::CannotPay);
    EXPECT_FALSE(LayerJackpot::payDrop());
    EXPECT_EQ(qb::ItemCoins::count(), 3499);
}

// --- the scene --------------------------------------------------------------------------------------

LayerJackpot* openBoard(qbtest::Harness& harness) {
    // The window has to be open before the scene is made. Balls and coins are left to the caller,
    // who stores them before calling this.
    startEvent();
    eng::Scene* scene = LayerJackpot::createScene();
    eng::Director::getInstance()->replaceScene(scene);
    // One frame runs after the replacement, so the caller gets a board that is already the running
    // scene. The scene owns the layer, and the returned pointer lasts no longer than it.
    harness.frames(1);
    return dynamic_cast<LayerJackpot*>(scene->getChildByName(LayerJackpot::kName));
}

// Steps until the drop's prize is decided; the frames it took, or -1.
int runUntilLanded(qbtest::Harness& harness, LayerJackpot* layer, int maxFrames) {
    // The check comes after the frame, so the result starts at 1 and callers can test for more
    // than 0. The limit keeps a ball that never lands from hanging the test.
    for (int f = 1; f <= maxFrames; ++f) {
        harness.frames(1);
        if (layer->isLanded()) return f;
    }
    return -1;
}

// The slot of a drop made `waitFrames` after opening (the obstacles' phase), seed `seed`.
int dropAfter(int waitFrames, long seed) {
    // The seed goes in through the options because the harness takes it when it is built. A
    // harness of its own gives each drop a fresh start, which a repeatable result depends on.
    qbtest::Harness::Options options;
    options.seed = seed;
    qbtest::Harness harness(options);
    qb::setStoredInt("dropFreeCount", 1);
    LayerJackpot* layer = openBoard(harness);
    harness.frames(waitFrames);
    layer->onDrop();
    // The slot is copied out here, before the harness and the board go away at the end of the
    // function.
    return runUntilLanded(harness, layer, 600) > 0 ? layer->lastPrize() : -1;
}

TEST(JackpotBoard, ShowsThePlayersPictureBesideTheirName) {
    // A stored avatar out of range is drawn again; the picture follows whatever is stored.
    for (int stored : {7, 29, 45}) {
        qbtest::Harness harness;
        qb::setStoredInt("guestIndex", stored);
        LayerJackpot* layer = openBoard(harness);
        ASSERT_NE(layer, nullptr);
        // Read after opening, because the board may replace the stored number: 45 is expected to
        // come back as a valid index, while one in range must stay as it was.
        const int index = qb::getStoredInt("guestIndex", -1);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, qb::board_art::kAvatars);
        if (stored < qb::board_art::kAvatars) {
            EXPECT_EQ(index, stored);
        }
        auto* avatar = dynamic_cast<eng::Sprite*>(layer->getChildByName("Avatar"));
        ASSERT_NE(avatar, nullptr);
        // Picture names count from 1 and the index from 0, so index 7 is picture 8.
        EXPECT_EQ(avatar->getFrameName(), "ino_unmar_many_to_many" + std::to_string(index + 1) + ".png");
        EXPECT_TRUE(avatar->isVisible());
        // Left of the name and clear of it.
        const eng::Label* name = nullptr;
        // The name label is found by its ending, a space and the index. The space matters: without
        // it, index 7 would also match a name ending in 17.
        for (eng::Node* child : layer->getChildren()) {
            auto* label = dynamic_cast<eng::Label*>(child);
            if (label && label->getString().ends_with(" " + std::to_string(index))) name = label;
        }
        ASSERT_NE(name, nullptr);
        EXPECT_LE(avatar->getBoundingBox().getMaxX(), name->getBoundingBox().getMinX());
        EXPECT_NEAR(avatar->getPositionY(), name->getPositionY(), 1);
    }
}

// Compares pixels and not frame names, so two names that lead to the same picture would shrink the
// set below kAvatars.
TEST(JackpotArt, TheThirtyPlayerPicturesAreThirtyDifferentPictures) {
    qbtest::Harness harness;
    std::set<std::vector<uint32_t>> seen;
    for (int i = 0; i < qb::board_art::kAvatars; ++i) {
        eng::Sprite* avatar = qb::board_art::avatar(i);
        ASSERT_NE(avatar->getSpriteFrame(), nullptr);
        ASSERT_NE(avatar->getSpriteFrame()->getTexture(), nullptr);
        seen.insert(avatar->getSpriteFrame()->getTexture()->pixels());
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(qb::board_art::kAvatars));
}

TEST(JackpotBoard, ASeededDropIsRepeatableAndAlwaysEnds) {
    // The obstacles move, so the wait before the drop changes what the ball meets. Each wait is
    // played twice with the same seed and must end in the same slot, within the 600 frames
    // dropAfter allows.
    for (int wait : {0, 37, 90, 133, 200, 271, 333, 420}) {
        const int slot = dropAfter(wait, 7);
        EXPECT_GE(slot, 0) << "drop after " << wait << " frames never ended";
        EXPECT_LE(slot, 8);
        EXPECT_EQ(dropAfter(wait, 7), slot) << "drop after " << wait;
    }
}

// A free ball dropped, then put at rest `height` points above slot `slot`'s top.
LayerJackpot* dropAboveSlot(qbtest::Harness& harness, int slot, float height) {
    qb::setStoredInt("dropFreeCount", 1);
    LayerJackpot* layer = openBoard(harness);
    layer->onDrop();
    // The drop is paid and the ball let go within 0.3 seconds, so 0.35 makes sure the ball is
    // falling before it is moved. Moved sooner, it would still be waiting for its release.
    harness.step(0.35);
    const eng::Rect r = LayerJackpot::slotRects()[static_cast<size_t>(slot)];
    // Slot rectangles are in world coordinates and the ball's position is in the board's, so the
    // point is converted first.
    layer->ball()->setPosition(
        layer->board()->convertToNodeSpace(eng::Vec2(r.getMidX(), r.getMaxY() + height)));
    // Without this the ball would keep the speed of its fall and could miss the slot.
    layer->ballBody()->setVelocity(eng::Vec2());
    return layer;
}

// From 40 points above, the ball falls into the slot under it. The middle one ends through the
// catcher, so isCaught is expected there and nowhere else.
TEST(JackpotBoard, ABallSettlingInEachSlotWinsThatSlot) {
    for (int slot = 0; slot < LayerJackpot::kSlots; ++slot) {
        qbtest::Harness harness;
        LayerJackpot* layer = dropAboveSlot(harness, slot, 40);
        ASSERT_GT(runUntilLanded(harness, layer, 300), 0) << "slot " << slot;
        EXPECT_EQ(layer->lastPrize(), slot);
        EXPECT_EQ(layer->isCaught(), slot == LayerJackpot::kMiddleSlot);
    }
}

TEST(JackpotBoard, AWedgedBallDropsIntoTheSlotBelowItOnce) {
    for (int slot : {1, LayerJackpot::kMiddleSlot, 7}) {
        qbtest::Harness harness;
        // Held above the slot among the parts, as a ball caught between two moving bodies would be.
        qb::setStoredInt("unlimitedLivesEndTime", 0);
        const int moves = qb::Inventory::getCount(qb::kItemAddFiveMoves);
        LayerJackpot* layer = dropAboveSlot(harness, slot, 200);
        // With no speed and no gravity the ball hangs in place, so nothing but the board's own
        // wedge check can end this drop.
        layer->ballBody()->setGravityEnable(false);
        harness.step(14.0);
        EXPECT_FALSE(layer->isLanded()) << "slot " << slot << ": not before the wedge check";
        // The mark is 1 from payment until the prize is decided and 0 afterwards, which tells a
        // drop that was paid for but not settled from one that is finished.
        EXPECT_EQ(qb::getStoredInt("jackpot_drop_paid", 0), 1) << "the falling ball's drop is owed";
        // The check acts after the 14 seconds above and within these 120 frames.
        ASSERT_GT(runUntilLanded(harness, layer, 120), 0) << "slot " << slot;
        harness.step(1.0);
        EXPECT_EQ(layer->lastPrize(), slot);
        EXPECT_TRUE(layer->isBusy()) << "the result shows";
        // Paid once: the drop is settled, so the next home gives nothing back, and nothing lands again.
        EXPECT_EQ(qb::getStoredInt("jackpot_drop_paid", -1), 0) << "slot " << slot;
        // Taken after the prize was granted. Over the next 5 seconds this time may run down but
        // must not grow, as it would if the drop paid twice.
        const int lives = qb::LayerLives::getUnlimitedLivesSecondsLeft();
        harness.step(5.0);
        // The middle slot pays one item, while slots 1 and 7 pay lives, so each run checks its own
        // reward and that the other kind stays away.
        EXPECT_EQ(qb::Inventory::getCount(qb::kItemAddFiveMoves) - moves,
                  slot == LayerJackpot::kMiddleSlot ? 1 : 0);
        EXPECT_LE(qb::LayerLives::getUnlimitedLivesSecondsLeft(), lives) << "slot " << slot;
        if (slot != LayerJackpot::kMiddleSlot) {
            EXPECT_GT(lives, 0) << "slot " << slot << " pays lives";
        }
    }
}

// Pressing drop makes the board busy at once, but the ball is taken at the release: the count is
// still 1 right after the call and 0 after 0.3 seconds. With no ball left, the price takes the
// place of the ball count.
TEST(JackpotBoard, DropTakesTheLastBallAndShowsThePrice) {
    qbtest::Harness harness;
    qb::setStoredInt("dropFreeCount", 1);
    qb::setStoredInt("goldCount", 0);
    LayerJackpot* layer = openBoard(harness);
    EXPECT_TRUE(layer->ballsText()->isVisible());
    EXPECT_FALSE(layer->priceText()->isVisible());
    layer->onDrop();
    EXPECT_TRUE(layer->isBusy());
    EXPECT_EQ(LayerJackpot::getBalls(), 1) << "taken at the release";
    harness.step(0.3);
    EXPECT_EQ(LayerJackpot::getBalls(), 0);
    EXPECT_TRUE(layer->priceText()->isVisible());
    EXPECT_FALSE(layer->closeButton()->isEnabled());
    EXPECT_TRUE(layer->ballBody()->isGravityEnabled());
    // The close is asked for in the middle of a drop, and the board must remain the running scene
    // so that the drop can finish.
    layer->onClose();  // ignored while busy
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), layer->getParent());
}

TEST(JackpotBoard, WithoutBallOrCoinsTheStoreIsAskedAndTheBallWaits) {
    qbtest::Harness harness;
    qb::setStoredInt("dropFreeCount", 0);
    // One coin short of the 3500 a drop costs, so neither way of paying works.
    qb::setStoredInt("goldCount", 3499);
    LayerJackpot* layer = openBoard(harness);
    int asked = 0;
    eng::NotificationCenter::getInstance()->addObserver(layer, qb::ItemCoins::kShowCoinsStore,
                                                        [&asked] { ++asked; });
    const eng::Vec2 start = layer->ball()->getPosition();
    layer->onDrop();
    // A full second is well past the 0.3 seconds in which a paid drop lets go of the ball, so a
    // ball still at its start was really held back.
    harness.step(1.0);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(layer->isBusy());
    EXPECT_EQ(qb::ItemCoins::count(), 3499);
    EXPECT_FALSE(layer->ballBody()->isGravityEnabled());
    EXPECT_EQ(layer->ball()->getPosition(), start);
}

TEST(JackpotBoard, TheResultClosesBackToTheReadyBoardAndGlowsStayUntilTheNextDrop) {
    qbtest::Harness harness;
    // Two balls, because the second drop must be paid for too before it can clear the glows.
    qb::setStoredInt("dropFreeCount", 2);
    LayerJackpot* layer = openBoard(harness);
    layer->onDrop();
    ASSERT_GT(runUntilLanded(harness, layer, 600), 0);
    int lit = 0;
    // Pegs are numbered from 1 to kPegs inclusive, unlike slots, which start at 0.
    for (int peg = 1; peg <= LayerJackpot::kPegs; ++peg) lit += layer->glow(peg)->isVisible() ? 1 : 0;
    EXPECT_GT(lit, 0) << "the pegs it hit glow";
    EXPECT_TRUE(layer->resultPanel()->isVisible());
    layer->onCloseResult();
    harness.step(0.6);
    EXPECT_FALSE(layer->resultPanel()->isVisible());
    EXPECT_FALSE(layer->isBusy());
    EXPECT_TRUE(layer->dropButton()->isEnabled());
    int stillLit = 0;
    for (int peg = 1; peg <= LayerJackpot::kPegs; ++peg) stillLit += layer->glow(peg)->isVisible() ? 1 : 0;
    EXPECT_EQ(stillLit, lit);
    layer->onDrop();
    // Just past the release of the second drop, the moment by which the old glows are gone.
    harness.step(0.31);
    for (int peg = 1; peg <= LayerJackpot::kPegs; ++peg) EXPECT_FALSE(layer->glow(peg)->isVisible()) << peg;
}

TEST(JackpotBoard, ThePrizeIsStoredTheMomentTheSlotIsDecided) {
    struct Before {
        int coins = 0, lives = 0;
        int items[7] = {};
    };
    // The run is killed right after landing, so what survives is what had been stored by then. The
    // winning slot goes into the store as well, because the killed run can hand back nothing else.
    const std::string dir = qbtest::runAndKill([](qbtest::Harness& harness) {
        qb::setStoredInt("dropFreeCount", 1);
        qb::setStoredInt("goldCount", 10000);
        LayerJackpot* layer = openBoard(harness);
        layer->onDrop();
        runUntilLanded(harness, layer, 600);
        qb::setStoredInt("test_prize", layer->lastPrize());
    });
    ASSERT_FALSE(dir.empty());
    qbtest::Harness harness;
    // The store is pointed at the killed run's directory before anything is read; the new harness
    // would otherwise show its own values.
    qbtest::reopenStore(dir);
    const int prize = qb::getStoredInt("test_prize", -1);
    ASSERT_GE(prize, 0);
    // The checks follow the prize table. Slots 2 and 6 pay 2800 coins, and as a free ball paid for
    // the drop, 10000 becomes 12800. Slots 1 and 7 pay lives, and the others pay one of items 1 to
    // 6.
    switch (prize) {
        case 2:
        case 6:
            EXPECT_EQ(qb::ItemCoins::count(), 12800);
            break;
        case 1:
        case 7:
            EXPECT_TRUE(qb::LayerLives::hasUnlimitedLives());
            break;
        default: {
            int items = 0;
            for (int item = 1; item <= 6; ++item) items += qb::Inventory::getCount(item);
            EXPECT_GE(items, 1) << "prize " << prize;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(JackpotBoard, ItsPurchaseCheckCreditsOnePackAndLowersItsCounterByOne) {
    qbtest::Harness harness;
    LayerJackpot* layer = openBoard(harness);
    ASSERT_TRUE(layer);
    // Two calls for the same pack raise its counter to 2, which shows that purchases are counted
    // and not merely flagged.
    qb::LayerCoinsStore::setItemBought(1, true);
    qb::LayerCoinsStore::setItemBought(1, true);
    const int coins = qb::ItemCoins::count();
    // The check runs about once a second. 1.05 seconds covers one check but not two, so one pack
    // is credited and the counter goes from 2 to 1; the next second brings it to 0.
    harness.step(1.05);
    EXPECT_GT(qb::ItemCoins::count(), coins);
    EXPECT_EQ(qb::getStoredInt("item_bought1", 0), 1) << "the second purchase waits for the next check";
    harness.step(1.0);
    EXPECT_EQ(qb::getStoredInt("item_bought1", 0), 0);
}

TEST(JackpotIcon, BindingTurnsAFullMeterIntoABallAndKeepsTheRest) {
    qbtest::Harness harness;
    // 90061 seconds is 1 day, 1 hour, 1 minute and 1 second, well inside the window of 172800.
    startEvent(90061);
    qb::setStoredInt("jackpot_ticket", 7);
    qb::setStoredInt("dropFreeCount", 0);
    eng::Node* place = eng::Node::create();
    harness.scene()->addChild(place);
    qb::LayerJackpotIcon* icon = qb::LayerJackpotIcon::create();
    // Attaching converts the meter: 7 tickets give one ball and leave 7 - 5 = 2. It also shows the
    // place node, because the event is running.
    icon->attachTo(place, harness.scene());
    EXPECT_EQ(LayerJackpot::getBalls(), 1);
    EXPECT_EQ(qb::getStoredInt("jackpot_ticket", 0), 2);
    EXPECT_TRUE(place->isVisible());
    // An end time of 0 closes the event under a bound icon. The icon looks again about once a
    // second, so just over a second is enough for it to hide its place.
    store().setDoubleForKey("jackpot_endTime", 0);
    harness.step(1.05);
    EXPECT_FALSE(place->isVisible());
}

}  // namespace
