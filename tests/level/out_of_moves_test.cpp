/*
 * Checks the offer made when the shots run out: buying five more with an item or with coins, and
 * the popups that declining leads to. A test sets the stored counts, the static flags and the
 * level, opens the offer, gives it half a second, taps, and then looks for the next popup by name
 * beside the offer. Declining leads to a video offer, the quit popup or a confirmation, and
 * closing either of the last two brings the offer back. The last test follows the video path
 * through a real level scene, where the popups sit on the HUD.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/user_store.h"
#include "eng/platform/host_bridge.h"
#include "eng/runtime/director.h"
#include "eng/ui/text.h"
#include "level/layer_add_moves_video.h"
#include "level/layer_confirm_quit_level.h"
#include "level/layer_game_root.h"
#include "level/layer_game_ui.h"
#include "level/layer_out_of_moves.h"
#include "level/layer_quit_level.h"
#include "level/scene_game.h"
#include "level_screens_fixture.h"

namespace {

using qb::LayerAddMovesVideo;
using qb::LayerOutOfMoves;

std::string textOf(eng::Node* node) {
    auto* text = dynamic_cast<eng::ui::Text*>(node);
    return text ? text->getString() : "<none>";
}

class OutOfMovesTest : public leveltest::LevelScreenTest {
  protected:
    // Level 1 is too low for a video offer, so a declined offer goes straight to the quit popup or
    // the confirmation unless a test raises the level.
    OutOfMovesTest() { qb::LevelConfig::setCurrentLevel(1); }

    // The running level's board, as the offer pays its shots to it.
    qb::BubbleBoardLayer* addBoard() {
        qb::BubbleBoardLayer* board = qb::BubbleBoardLayer::create();
        EXPECT_NE(board, nullptr);
        // At z 1 the board lies below the offer, which opens at z 10.
        harness_.scene()->addChild(board, 1);
        return board;
    }
    LayerOutOfMoves* open() {
        LayerOutOfMoves* offer = LayerOutOfMoves::create();
        // The name matters: a test below counts the offers on the scene by it, so an offer added
        // without it would be missed.
        harness_.scene()->addChild(offer, 10, qb::getNameTableEntry(LayerOutOfMoves::kNameEntry));
        harness_.step(0.5);
        return offer;
    }
    eng::Node* buyButton(qb::PopupLayer* popup) { return popup->getPanelChild(LayerOutOfMoves::kEntryBuy); }
    eng::Node* declineButton(qb::PopupLayer* popup) {
        return popup->getPanelChild(LayerOutOfMoves::kEntryDecline);
    }
    // The popups that follow are added next to the offer, so looking among the scene's own
    // children is enough here.
    eng::Node* child(const std::string& name) { return harness_.scene()->getChildByName(name); }
    std::string videoOfferName() { return qb::getNameTableEntry(LayerAddMovesVideo::kNameEntry); }
};

TEST_F(OutOfMovesTest, ShowsTheItemCountOrTheCoinPrice) {
    for (int owned : {0, 2}) {
        // This key holds the stock of the item that adds five shots.
        qb::setStoredInt("booster_count1", owned);
        LayerOutOfMoves* offer = open();
        EXPECT_EQ(offer->getDimLayer()->getOpacity(), LayerOutOfMoves::kDimOpacity);
        eng::Node* price = qb::childByEntry(buyButton(offer), LayerOutOfMoves::kEntryPrice);
        eng::Node* count = qb::childByEntry(buyButton(offer), LayerOutOfMoves::kEntryItemCount);
        // The button shows either the price or the stock, so exactly one of the two is visible in
        // each pass.
        EXPECT_EQ(price->isVisible(), owned == 0);
        EXPECT_EQ(count->isVisible(), owned > 0);
        if (owned == 0) {
            EXPECT_EQ(textOf(price), "5,000");
        }
        if (owned > 0) {
            EXPECT_EQ(textOf(count), "2 left");
        }
        harness_.scene()->removeAllChildren();
    }
}

TEST_F(OutOfMovesTest, BuyingUsesAnItemFirstThenCoinsElseOpensTheStore) {
    struct Case {
        int owned, coins;
        int ownedAfter, coinsAfter, shotsAdded, storePosts;
        bool closes;
    };
    // With no item the price is 5,000 coins: 6000 leaves 1000, while 4999 is one short and buys
    // nothing. As the offer stays open in that case, both taps reach the store.
    const Case cases[] = {
        {2, 100, 1, 100, 5, 0, true},     // one item, the coins untouched
        {0, 6000, 0, 1000, 5, 0, true},   // the first price of the list
        {0, 4999, 0, 4999, 0, 2, false},  // too few coins: each tap opens the store over the offer
    };
    for (const Case& c : cases) {
        harness_.scene()->removeAllChildren();
        qb::setStoredInt("booster_count1", c.owned);
        qb::setStoredInt("goldCount", c.coins);
        qb::BubbleBoardLayer* board = addBoard();
        const int shots = board->getRemainingBubbleCount();
        int* store = countPosts(qb::ItemCoins::kShowCoinsStore);
        eng::RefPtr<LayerOutOfMoves> offer(open());  // kept to ask it after it has gone
        harness_.tap(buyButton(offer.get()));
        harness_.tap(buyButton(offer.get()));  // a second tap while it closes buys nothing more
        // The bought shots and the closing take time, so stock, coins and board are read after
        // both are over.
        harness_.step(3.0);
        EXPECT_EQ(qb::Inventory::getCount(qb::kItemAddFiveMoves), c.ownedAfter) << c.owned << "/" << c.coins;
        EXPECT_EQ(qb::ItemCoins::count(), c.coinsAfter) << c.owned << "/" << c.coins;
        EXPECT_EQ(board->getRemainingBubbleCount(), shots + c.shotsAdded) << c.owned << "/" << c.coins;
        EXPECT_EQ(*store, c.storePosts);
        EXPECT_EQ(offer->isClosing(), c.closes);
    }
}

TEST_F(OutOfMovesTest, DecliningPicksTheVideoOfferTheQuitPopupOrTheConfirmation) {
    using Decline = LayerOutOfMoves::Decline;
    struct Case {
        int level;
        bool videoReady, fiveShownToday, threeShown, collected;
        Decline choice;
    };
    // A possible video offer goes first, even with something collected. Five shots come before
    // three; once both are spent, or the level or a missing video rules them out, what was
    // collected decides: the confirmation if there is something to lose, the quit popup if not.
    const Case cases[] = {
        {90, true, false, false, false, Decline::VideoOffer},  // five shots
        {90, true, true, false, true, Decline::VideoOffer},    // three shots
        {90, true, true, true, false, Decline::QuitLevel},
        {60, true, false, false, true, Decline::VideoOffer},    // three shots only below 81
        {50, true, false, false, false, Decline::QuitLevel},    // no offer at 50
        {90, false, false, false, true, Decline::ConfirmQuit},  // no video ready
    };
    for (const Case& c : cases) {
        qb::LevelConfig::setCurrentLevel(c.level);
        qb::NodeRewardedVideo::isReady = c.videoReady;
        // The key stores the day of the last offer; -1 matches no day, so the offer counts as not
        // yet made today.
        qb::setStoredInt(LayerAddMovesVideo::kFiveShotsDayKey, c.fiveShownToday ? qb::getDayOfYear() : -1);
        LayerAddMovesVideo::hasShowAdd3 = c.threeShown;
        qb::ItemQuestIcon::tempCount = c.collected ? 1 : 0;
        // The choice is a static function of the stored state, so no popup has to be built to
        // check it.
        EXPECT_EQ(LayerOutOfMoves::declineChoice(), c.choice) << "level " << c.level;
    }
}

TEST_F(OutOfMovesTest, TheThreeShotsOfferComesOncePerRun) {
    qb::LevelConfig::setCurrentLevel(60);
    qb::NodeRewardedVideo::isReady = true;
    harness_.tap(declineButton(open()));
    auto* video = dynamic_cast<LayerAddMovesVideo*>(child(videoOfferName()));
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->offersFiveShots());
    EXPECT_TRUE(LayerAddMovesVideo::hasShowAdd3);
    // Clearing the scene leaves the static flag set, so the second offer still belongs to the same
    // run and falls through to the quit popup.
    harness_.scene()->removeAllChildren();

    harness_.tap(declineButton(open()));
    EXPECT_EQ(child(videoOfferName()), nullptr);
    EXPECT_NE(child(qb::LayerQuitLevel::kName), nullptr);
}

TEST_F(OutOfMovesTest, TheFiveShotsOfferComesOnceADayAndBeforeTheThree) {
    qb::LevelConfig::setCurrentLevel(90);
    qb::NodeRewardedVideo::isReady = true;
    // The second pass lives on what the first one stored: the day is now marked as used, so level
    // 90 gets the three shots instead of the five.
    for (bool five : {true, false}) {
        harness_.scene()->removeAllChildren();
        harness_.tap(declineButton(open()));
        auto* video = dynamic_cast<LayerAddMovesVideo*>(child(videoOfferName()));
        ASSERT_NE(video, nullptr);
        EXPECT_EQ(video->offersFiveShots(), five);
        EXPECT_EQ(qb::getStoredInt(LayerAddMovesVideo::kFiveShotsDayKey, -1), qb::getDayOfYear());

        // The video button asks for the video of the offer shown and keeps the popup open.
        harness_.step(0.5);
        harness_.tap(video->getPanelChild(qb::PopupLayer::kEntryAction));
        EXPECT_EQ(qb::NodeRewardedVideo::type, five ? qb::kVideoFiveMoves : qb::kVideoThreeMoves);
        EXPECT_FALSE(video->isClosing());
    }
    // One day of 86400 s later the stored day no longer matches today, which frees the five shots
    // again.
    harness_.advanceClock(86400);
    EXPECT_TRUE(qb::canOfferFiveMoves()) << "a new day";
}

// Nothing is collected here, which would lead from the first offer to the quit popup; from the
// video offer the same state leads to the confirmation.
TEST_F(OutOfMovesTest, DecliningTheVideoOfferAlwaysAsksToConfirm) {
    qb::LevelConfig::setCurrentLevel(60);
    qb::NodeRewardedVideo::isReady = true;
    LayerAddMovesVideo* video = LayerAddMovesVideo::create();
    harness_.scene()->addChild(video, 10, videoOfferName());
    harness_.step(0.5);
    harness_.tap(video->getPanelChild(qb::PopupLayer::kEntryClose));
    harness_.tap(video->getPanelChild(qb::PopupLayer::kEntryClose));
    EXPECT_TRUE(video->isClosing());
    int confirms = 0;
    // Counted by hand, because a lookup by name would not tell one confirmation from two after the
    // double tap.
    for (eng::Node* node : harness_.scene()->getChildren())
        confirms += node->getName() == qb::LayerConfirmQuitLevel::kName;
    EXPECT_EQ(confirms, 1);
}

TEST_F(OutOfMovesTest, WithSomethingCollectedTheOfferStaysUnderOneConfirmation) {
    // Another kind of collected thing than the quest count used above; either one is enough to
    // call for the confirmation.
    qb::NodeWishWheelTicket::count = 2;
    LayerOutOfMoves* offer = open();
    harness_.tap(declineButton(offer));
    harness_.tap(declineButton(offer));
    // The offer stays open beneath, so the second tap reaches a live popup and must still not add
    // another confirmation.
    EXPECT_FALSE(offer->isClosing());
    int confirms = 0;
    for (eng::Node* node : harness_.scene()->getChildren())
        confirms += node->getName() == qb::LayerConfirmQuitLevel::kName;
    EXPECT_EQ(confirms, 1);
}

// Declining, by its button or by the X, at 0 shots: staying on the quit popup or the confirmation
// brings the offer back rather than leaving a level with no shots and no popup.
TEST_F(OutOfMovesTest, DecliningByButtonOrXThenStayingBringsTheOfferBack) {
    const std::string offerName = qb::getNameTableEntry(LayerOutOfMoves::kNameEntry);
    for (bool collected : {false, true}) {
        // The decline button and the X have to lead the same way, so both are run with and without
        // something collected.
        for (int entry : {LayerOutOfMoves::kEntryDecline, qb::PopupLayer::kEntryClose}) {
            SCOPED_TRACE(std::string(collected ? "collected" : "nothing collected") + ", entry " +
                         std::to_string(entry));
            harness_.scene()->removeAllChildren();
            qb::ItemQuestIcon::tempCount = collected ? 1 : 0;
            // With shots left there would be a level to go back to; at 0 the offer has to return.
            addBoard()->setRemainingBubbleCount(0);
            LayerOutOfMoves* offer = open();
            harness_.tap(offer->getPanelChild(entry));
            EXPECT_EQ(offer->isClosing(), !collected) << "with something collected it stays under";
            const char* next = collected ? qb::LayerConfirmQuitLevel::kName : qb::LayerQuitLevel::kName;
            auto* popup = dynamic_cast<qb::PopupLayer*>(child(next));
            ASSERT_NE(popup, nullptr);
            harness_.step(2.8);
            harness_.tap(popup->getPanelChild(qb::PopupLayer::kEntryClose));
            harness_.step(0.5);
            EXPECT_EQ(child(next), nullptr);
            int offers = 0;
            // When something was collected the offer never closed, so no second one may be added;
            // otherwise it did close and a new one has to come. Both ways end with exactly one.
            for (eng::Node* node : harness_.scene()->getChildren()) offers += node->getName() == offerName;
            EXPECT_EQ(offers, 1);
        }
    }
}

TEST_F(OutOfMovesTest, AWatchedVideoClosesTheOfferAndTheLevelSceneGrantsItsShots) {
    qb::LevelConfig::setCurrentLevel(90);
    qb::NodeRewardedVideo::isReady = true;
    eng::Director::getInstance()->replaceScene(qb::SceneGame::createScene());
    // One frame lets the new scene take over before its board is looked up.
    harness_.frames(1);
    qb::BubbleBoardLayer* board = qb::BubbleBoardLayer::getInstance();
    ASSERT_NE(board, nullptr);
    // The HUD is reached by way of the board's parent, and it is the HUD that holds the popups in
    // a real level.
    auto* root = dynamic_cast<qb::LayerGameRoot*>(board->getParent());
    ASSERT_NE(root, nullptr);
    eng::Node* hud = root->getHud();
    ASSERT_NE(hud, nullptr);
    const int shots = board->getRemainingBubbleCount();

    // As the board offers it when the shots run out: on the HUD, under its name.
    LayerOutOfMoves* offer = LayerOutOfMoves::create();
    hud->addChild(offer, 0, qb::getNameTableEntry(LayerOutOfMoves::kNameEntry));
    harness_.step(0.5);
    harness_.tap(declineButton(offer));
    // The video offer goes to the parent of the offer it follows, here the HUD, so the helper that
    // searches the scene would not find it.
    auto* video = dynamic_cast<LayerAddMovesVideo*>(hud->getChildByName(videoOfferName()));
    ASSERT_NE(video, nullptr);
    harness_.step(0.5);
    harness_.tap(video->getPanelChild(qb::PopupLayer::kEntryAction));
    EXPECT_EQ(countMessages(qb::kMessageRewardedVideo), 1);

    // Stands for the host's report that the video was watched to its end; until it comes the popup
    // stays open.
    eng::platform::nativeVideoWatched();
    harness_.step(1.1);
    EXPECT_TRUE(video->isClosing());
    harness_.step(3.0);
    // Level 90 with the day's offer still unused gives the five shots, not the three. They arrive
    // after the popup has begun to close, hence the second, longer step.
    EXPECT_EQ(board->getRemainingBubbleCount(), shots + 5);
}

}  // namespace
