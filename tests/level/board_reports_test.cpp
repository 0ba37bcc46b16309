// What the level screen builds on the board's reports: score pop-ups, colour meters, the out-of-moves
// offer, the last-moves notice, tickets flying to their counters and the level-won hand-off.
#include <gtest/gtest.h>

#include <string>

#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "core/game_clock.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/director.h"
#include "events/boards/layer_piggy_bank.h"
#include "events/event_ticket_sources.h"
#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/node_magic_pair_ticket.h"
#include "formats/name_table.h"
#include "level/layer_game_root.h"
#include "level/layer_game_ui.h"
#include "level/layer_only5_moves.h"
#include "level/layer_out_of_moves.h"
#include "level/node_booster_meters.h"
#include "level/node_score_popup.h"
#include "level/scene_game.h"
#include "level/won_shots_record.h"
#include "level_fixture.h"

namespace {

using qb::LayerGameRoot;

// Fixture that starts a real level scene and hands out its root layer. The tests call the root's
// report methods directly, then look at the children that appear and at the values that were
// stored.
class BoardReportsTest : public qbtest::LevelTest {
  protected:
    // The level is made current before createScene, so the scene is built for it. The frame after
    // replaceScene lets the director make the switch. The scene owns the returned root, so the
    // pointer is good only while that scene lives.
    LayerGameRoot* run(int level) {
        qb::LevelConfig::setCurrentLevel(level);
        qb::SceneGame* scene = qb::SceneGame::createScene();
        eng::Director::getInstance()->replaceScene(scene);
        harness_.frames(1);
        return scene->getRootLayer();
    }
    // Counts direct children only, adding 1 for each matching name. A lookup by name could not
    // tell one widget from two, and that is what the repeated reports below are about.
    static int children(eng::Node* parent, const std::string& name) {
        int n = 0;
        for (eng::Node* child : parent->getChildren()) n += child->getName() == name;
        return n;
    }
};

TEST_F(BoardReportsTest, ScoreAndMeterReportsReachTheirWidgetsAboveTheBoard) {
    LayerGameRoot* root = run(7);
    ASSERT_NE(root->getScorePopup(), nullptr);
    ASSERT_NE(root->getBoosterMeters(), nullptr);
    EXPECT_EQ(root->getScorePopup()->getParent(), root);
    EXPECT_LT(root->getScorePopup()->getLocalZOrder(), root->getHud()->getLocalZOrder()) << "under the HUD";

    root->bubbleLayerNotifyShowComboPanel(500, 0.1f, eng::Vec2(360, 700), true, false, 0, false);
    harness_.step(0.2);
    EXPECT_TRUE(root->getScorePopup()->getBonusPanel()->isVisible());

    // A cleared bubble charges its colour's meter when the level's settings fill it.
    int colour = 0;
    // The last colour with a positive rate wins. Rates are asked for by meter, hence the mapping
    // first. If none fills, colour stays 0 and the assertion stops the test.
    for (int c : {1, 2, 3, 4})
        if (qb::NodeBoosterMeters::fillRate(qb::NodeBoosterMeters::meterForColour(c)) > 0) colour = c;
    ASSERT_NE(colour, 0) << "level 7 fills some meter";
    root->bubbleLayerNotifyMoveToColourMeter(colour, eng::Vec2(360, 700));
    // The pending value is a meter index, not a colour: colour 4, for instance, gives meter 2.
    EXPECT_EQ(root->getBoosterMeters()->getPendingMeter(), qb::NodeBoosterMeters::meterForColour(colour));
}

TEST_F(BoardReportsTest, OutOfShotsOpensOneOfferOnTheHudAndFiveShotsLeftOneNotice) {
    LayerGameRoot* root = run(7);
    const std::string offer = qb::getNameTableEntry(qb::LayerOutOfMoves::kNameEntry);
    root->bubbleLayerNotifyShowGameOver(qb::GameOverType::kOutOfShots);
    // The repeat must find the offer already open and add no second one.
    root->bubbleLayerNotifyShowGameOver(qb::GameOverType::kOutOfShots);
    EXPECT_EQ(children(root->getHud(), offer), 1);

    root->bubbleLayerNotifyShowLastMoves();
    root->bubbleLayerNotifyShowLastMoves();
    EXPECT_EQ(children(root, qb::LayerOnly5Moves::kName), 1);
}

TEST_F(BoardReportsTest, APoppedTicketFliesToItsEventsCounterWhileTheEventRuns) {
    qb::registerEventTicketSources();
    eng::KeyValueStore::getInstance()->setDoubleForKey(qb::LayerMagicPair::kEndTimeKey,
                                                       qb::getGameSeconds() + 3600.0);
    LayerGameRoot* root = run(30);
    // The counter is static and may hold an earlier value. Zeroing it makes the range below
    // measure this report alone.
    qb::NodeMagicPairTicket::count = 0;
    root->bubbleLayerNotifyTicketPopped(qb::kOverlayTicketMagicPair, eng::Vec2(300, 600));
    EXPECT_GE(qb::NodeMagicPairTicket::count, 1);
    EXPECT_LE(qb::NodeMagicPairTicket::count, 5);
    // An overlay no event registered flies nowhere.
    root->bubbleLayerNotifyTicketPopped(999, eng::Vec2(300, 600));
    eng::KeyValueStore::getInstance()->setDoubleForKey(qb::LayerMagicPair::kEndTimeKey, 0);
}

TEST(LevelWonHandOff, ThePiggyBankTakesTheWinOnlyWhileRunningUnboughtAndNotFull) {
    struct Case {
        int timeLeft;
        bool bought;
        int coins;
        bool fill;
    };
    // Every refused row differs from an accepted one in a single value. The limits are pinned from
    // both sides: 1 second left fills and 0 does not, 64999 coins fill and 65000 do not.
    const Case cases[] = {{3600, false, 0, true}, {1, false, 64999, true}, {0, false, 0, false},
                          {-1, false, 0, false},  {3600, true, 0, false},  {3600, false, 65000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timeLeft << " " << c.bought << " " << c.coins);
        EXPECT_EQ(LayerGameRoot::piggyBankTakesCoins(c.timeLeft, c.bought, c.coins), c.fill);
    }
}

TEST_F(BoardReportsTest, WhileThePiggySavesTheWinGoesThroughItsFillToOneLevelWonScreen) {
    LayerGameRoot* root = run(30);  // the piggy bank runs from level 25
    qb::LayerPiggyBank::reset();
    qb::setStoredInt("piggy_guide", 1);
    // With no time left the win would skip the fill, and the checks below would say nothing about
    // it.
    ASSERT_GE(qb::LayerPiggyBank::getTimeLeft(), 1);
    // No count of shots can be -1, so the comparison at the end proves that the win wrote the
    // record.
    qb::WonShotsRecord::shotsLeft = -1;
    root->bubbleLayerNotifyShowWinLayer();
    root->bubbleLayerNotifyShowWinLayer();
    const std::string fill = qb::getNameTableEntry(2159);
    const std::string won = qb::getNameTableEntry(1586);
    EXPECT_EQ(children(root, fill), 1);
    EXPECT_EQ(children(root, won), 0) << "the fill comes first";
    EXPECT_EQ(qb::LayerPiggyBank::count(), 0) << "saved with the won screen's rewards";
    // Long enough for the fill to end and open the won screen. The coins are stored at that
    // moment, which is why the count was still 0 above. The amount varies, so a range is accepted.
    harness_.step(3.3);
    EXPECT_EQ(children(root, fill), 0);
    EXPECT_EQ(children(root, won), 1);
    EXPECT_GE(qb::LayerPiggyBank::count(), 3000) << "saved as the won screen opens";
    EXPECT_LE(qb::LayerPiggyBank::count(), 3999);
    EXPECT_EQ(qb::WonShotsRecord::shotsLeft, root->getBoard()->getWonShotsLeft());
}

TEST_F(BoardReportsTest, AFullPiggyLetsTheWinGoStraightToItsScreen) {
    LayerGameRoot* root = run(30);
    qb::LayerPiggyBank::reset();
    // 66500 lies above the 65000 limit, so the bank refuses the win. The won screen must then open
    // within the report itself, as no time is stepped, and the stored coins stay as they were.
    qb::setStoredInt("piggy_coins", 66500);
    root->bubbleLayerNotifyShowWinLayer();
    EXPECT_EQ(children(root, qb::getNameTableEntry(1586)), 1);
    EXPECT_EQ(root->getChildByName(qb::getNameTableEntry(2159)), nullptr);
    EXPECT_EQ(qb::getStoredInt("piggy_coins", 0), 66500);
}

}  // namespace
