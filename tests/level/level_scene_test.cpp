// The level scene as start-up runs it: background, HUD and board wired through the listener, the
// hint popup of the first levels, the broadcasts it answers and its purchase pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "board/level_settings.h"
#include "core/host_script.h"
#include "core/item_coins.h"
#include "core/layer_message.h"
#include "core/node_rewarded_video.h"
#include "core/ui_conventions.h"
#include "eng/io/file_utils.h"
#include "eng/platform/host_bridge.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/text.h"
#include "formats/name_table.h"
#include "home/item_quest_icon.h"
#include "home/layer_coins_store.h"
#include "home/scene_home.h"
#include "level/item_end_game.h"
#include "level/item_star_meter.h"
#include "level/layer_add_moves_video.h"
#include "level/layer_bubble_guide.h"
#include "level/layer_game_root.h"
#include "level/layer_game_ui.h"
#include "level/layer_guide.h"
#include "level/layer_out_of_moves.h"
#include "level/scene_game.h"
#include "level_fixture.h"

namespace {

using qb::LayerGameRoot;
using qb::SceneGame;

std::string text(eng::Node* node) { return static_cast<eng::ui::Text*>(node)->getString(); }

class LevelSceneTest : public qbtest::LevelTest {
  protected:
    SceneGame* run(int level) {
        qb::LevelConfig::setCurrentLevel(level);
        SceneGame* scene = SceneGame::createScene();
        eng::Director::getInstance()->replaceScene(scene);
        harness_.frames(1);
        return scene;
    }
    static int children(eng::Node* parent, const std::string& name) {
        int n = 0;
        for (eng::Node* child : parent->getChildren()) n += child->getName() == name;
        return n;
    }
};

TEST(LevelBackground, SevenLevelsShareAPictureAndTheSeventeenRepeat) {
    struct Case {
        int level, picture;
    };
    // 118 / 7 = 16, so level 118 shows picture 17; the first to show picture 1 again is 119.
    const Case cases[] = {{1, 1},    {6, 1},    {7, 2},   {13, 2},  {14, 3},
                          {112, 17}, {118, 17}, {119, 1}, {2080, 9}};
    for (const Case& c : cases) EXPECT_EQ(LayerGameRoot::backgroundIndex(c.level), c.picture) << c.level;
}

TEST(LevelBackground, ItGrowsOnlyToCoverALargerView) {
    EXPECT_FLOAT_EQ(LayerGameRoot::backgroundScale(eng::Size(720, 1280)), 1.0f);
    EXPECT_FLOAT_EQ(LayerGameRoot::backgroundScale(eng::Size(768, 1356)), 1.0f);
    EXPECT_FLOAT_EQ(LayerGameRoot::backgroundScale(eng::Size(720, 1440)), 1440.0f / 1356.0f);
    EXPECT_FLOAT_EQ(LayerGameRoot::backgroundScale(eng::Size(900, 1300)), 900.0f / 768.0f);
    EXPECT_EQ(LayerGameRoot::backgroundPosition(false), eng::Vec2(360, 640));
    EXPECT_EQ(LayerGameRoot::backgroundPosition(true), eng::Vec2(360, 720));
}

TEST_F(LevelSceneTest, TheLevelScreenHoldsBackgroundHudAndBoard) {
    SceneGame* scene = run(7);
    LayerGameRoot* root = scene->getRootLayer();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getLevel(), 7);
    EXPECT_EQ(root->getBackground()->getFrameName(), "DEFAULT/no2.jpg");
    EXPECT_EQ(root->getBackground()->getPosition(), eng::Vec2(360, 640));
    EXPECT_FLOAT_EQ(root->getBackground()->getScale(), 1.0f);
    ASSERT_NE(root->getBoard(), nullptr);
    ASSERT_NE(root->getHud(), nullptr);
    EXPECT_EQ(root->getBoard()->getHudListener(), root);
    EXPECT_EQ(root->getHud()->getLocalZOrder(), 2);
    EXPECT_EQ(root->getBoard()->getLocalZOrder(), 1);
    ASSERT_NE(qb::LayerGuide::instance, nullptr);
    EXPECT_EQ(qb::LayerGuide::instance->getParent(), root);
    EXPECT_TRUE(root->bubbleLayerCheckTouch());
}

TEST_F(LevelSceneTest, ShotsAndPointsReachTheHudThroughTheListener) {
    SceneGame* scene = run(7);
    LayerGameRoot* root = scene->getRootLayer();
    qb::LayerGameUI* hud = root->getHud();
    qb::BubbleBoardLayer* board = root->getBoard();
    // Until the board reports, the counter shows the settings' supply plus 4.
    EXPECT_EQ(text(hud->getMovesLabel()), std::to_string(qb::LevelConfig::bottomBubbleCounts + 4));

    board->setRemainingBubbleCount(13);
    board->notifyShotsLeft();
    EXPECT_EQ(text(hud->getMovesLabel()), "13");
    board->setRemainingBubbleCount(-2);  // a count gone below zero is shown as 0
    board->notifyShotsLeft();
    EXPECT_EQ(text(hud->getWarningLabel()), "0");
    EXPECT_TRUE(hud->getWarningLabel()->isVisible());

    root->bubbleLayerNotifyUpdateScore(120, false);
    root->bubbleLayerNotifyUpdateScore(80, true);
    EXPECT_EQ(qb::ItemStarMeter::score, 200);
}

// The board's set-up report reaches nobody, so the counter starts one below the board's count; the
// first report the level screen hears brings it to the board's count.
TEST_F(LevelSceneTest, TheCounterShowsTheBoardsCountFromTheFirstReportOn) {
    SceneGame* scene = run(1);
    LayerGameRoot* root = scene->getRootLayer();
    qb::BubbleBoardLayer* board = root->getBoard();
    ASSERT_NE(board, nullptr);
    harness_.step(4);  // the intro ends with the shooter shown, which the board reports
    EXPECT_EQ(text(root->getHud()->getMovesLabel()), std::to_string(board->getRemainingBubbleCount()));
    board->setRemainingBubbleCount(board->getRemainingBubbleCount() - 1);  // as a shot spends one
    root->bubbleLayerNotifyUpdateScore(20, false);
    EXPECT_EQ(text(root->getHud()->getMovesLabel()), std::to_string(board->getRemainingBubbleCount()));
}

// Settings files with a shot supply or a star score past any sane range play with clamped values
// (under the sanitizers the unclamped ones overflow the counter and the star notches).
TEST_F(LevelSceneTest, OutOfRangeSettingsPlayClamped) {
    struct Case {
        const char* file;
        int shown;  // the counter before the board reports: the clamped supply + 4
    };
    const Case cases[] = {{"settings_remain_intmax.xml", qb::LevelSettings::kMaxRemainCount + 4},
                          {"settings_star_huge.xml", 30 + 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string dir = qbtest::makeTempDir("quimbo-settings");
        std::filesystem::create_directories(dir + "/fork");
        std::filesystem::copy_file(std::string(QUIMBO_TEST_FIXTURES) + "/settings/" + c.file,
                                   dir + "/fork/postcard_1.xml");
        eng::FileUtils::getInstance()->addSearchPath(dir, true);
        SceneGame* scene = run(1);
        LayerGameRoot* root = scene->getRootLayer();
        EXPECT_EQ(text(root->getHud()->getMovesLabel()), std::to_string(c.shown));
        harness_.step(4);
        ASSERT_NE(root->getBoard(), nullptr);
        EXPECT_EQ(root->getBoard()->getRemainingBubbleCount(), c.shown + 1);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_GE(qb::ItemStarMeter::notchX(n), 0);
            EXPECT_LE(qb::ItemStarMeter::notchX(n), qb::ItemStarMeter::kBarLength);
        }
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}

TEST_F(LevelSceneTest, TheHintPopupComesOneAndAHalfSecondsInOnTheHintLevelsOnly) {
    for (int level : {1, 2, 3, 4, 5, 8, 11, 12}) {
        SCOPED_TRACE(level);
        const bool hinted = level == 1 || level == 2 || level == 4 || level == 8 || level == 11;
        SceneGame* scene = run(level);
        harness_.step(1.4);
        EXPECT_EQ(scene->getRootLayer()->getChildByName(LayerGameRoot::kHintName), nullptr);
        harness_.step(0.2);
        eng::Node* hint = scene->getRootLayer()->getChildByName(LayerGameRoot::kHintName);
        EXPECT_EQ(hint != nullptr, hinted);
        if (hint) {
            EXPECT_EQ(hint->getLocalZOrder(), 5);
        }
    }
}

// The ceiling bar hangs 27 points above row 0's centre and the top row's bubbles reach 30 above it:
// both stay below the HUD's top bar once the intro has slid the ceiling into place.
TEST_F(LevelSceneTest, TheCeilingAndTheTopRowSitBelowTheHudBar) {
    SceneGame* scene = run(1);
    harness_.step(4);
    LayerGameRoot* root = scene->getRootLayer();
    eng::Node* back = root->getHud()->getTopBar()->getChildByName("Back");
    ASSERT_NE(back, nullptr);
    const float barBottom = back->convertToWorldSpace(eng::Vec2::ZERO).y;
    const float rowZero = root->getBoard()->convertToWorldSpace(root->getBoard()->cellToPosition(0, 0)).y;
    EXPECT_GE(barBottom, rowZero + 30) << "the top row's bubbles";
    eng::SpriteFrame* ceiling =
        eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("con_when_league.png");
    ASSERT_NE(ceiling, nullptr);
    EXPECT_GE(barBottom, rowZero + 27 + ceiling->getOriginalSize().height / 2) << "the ceiling bar";
}

TEST_F(LevelSceneTest, EveryCoinStoreRequestStacksAStore) {
    SceneGame* scene = run(30);
    const std::string store = qb::getNameTableEntry(SceneGame::kCoinStoreEntry);
    eng::NotificationCenter::getInstance()->postNotification(qb::ItemCoins::kShowCoinsStore);
    eng::NotificationCenter::getInstance()->postNotification(qb::ItemCoins::kShowCoinsStore);
    EXPECT_EQ(children(scene, store), 2);
    EXPECT_EQ(scene->getChildByName(store)->getLocalZOrder(), 1);
}

TEST_F(LevelSceneTest, TheCoinsCounterOpensTheStore) {
    SceneGame* scene = run(30);
    eng::Node* counter = scene->getRootLayer()->getHud()->getCoins()->getLayoutNode();
    harness_.tap(qb::childByEntry(counter, qb::ItemCoins::kEntryButton));
    EXPECT_EQ(children(scene, qb::getNameTableEntry(SceneGame::kCoinStoreEntry)), 1);
}

TEST_F(LevelSceneTest, GoingHomeFadesToTheHomeScene) {
    SceneGame* scene = run(30);
    qb::SceneHome::fromType = qb::kEnterFromLevelLeft;
    eng::NotificationCenter::getInstance()->postNotification("go_to_level");
    eng::NotificationCenter::getInstance()->postNotification("go_to_level");  // ignored while fading
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), scene);
    harness_.step(1.0);
    EXPECT_NE(dynamic_cast<qb::SceneHome*>(eng::Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_EQ(qb::SceneHome::fromType, qb::kEnterFromLevelLeft);
}

TEST_F(LevelSceneTest, ALostLevelShowsTheLostScreen) {
    SceneGame* scene = run(30);
    eng::NotificationCenter::getInstance()->postNotification("show_lose");
    EXPECT_NE(scene->getChildByName(SceneGame::kLoseName), nullptr);
}

TEST_F(LevelSceneTest, APurchasePassCreditsTheFirstCoinPackOnlyAndLeavesOtherIdsCounted) {
    SceneGame* scene = run(30);
    for (int id : {5, 2, 17, 23}) qb::LayerCoinsStore::setItemBought(id, true);
    const int start = qb::ItemCoins::count();

    EXPECT_EQ(SceneGame::creditCoinPacks(scene), 2);
    EXPECT_EQ(qb::ItemCoins::count(), start + 50000);
    EXPECT_FALSE(qb::LayerCoinsStore::isItemBought(2));
    EXPECT_TRUE(qb::LayerCoinsStore::isItemBought(5));
    qb::LayerMessage* popup = nullptr;
    for (eng::Node* child : scene->getChildren()) {
        if (auto* m = dynamic_cast<qb::LayerMessage*>(child)) popup = m;
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), SceneGame::kPurchasePopupZ);
    EXPECT_EQ(text(popup->getMessageLabel()), "50000");
    EXPECT_FLOAT_EQ(popup->getMessageLabel()->getScale(), 1.0f);

    EXPECT_EQ(SceneGame::creditCoinPacks(scene), 5);
    EXPECT_EQ(qb::ItemCoins::count(), start + 50000 + 600000);
    EXPECT_EQ(SceneGame::creditCoinPacks(scene), 0);
    EXPECT_EQ(qb::ItemCoins::count(), start + 650000);
    // The sale bundle and the merge pack wait for the home scene.
    EXPECT_TRUE(qb::LayerCoinsStore::isItemBought(17));
    EXPECT_TRUE(qb::LayerCoinsStore::isItemBought(23));
}

TEST_F(LevelSceneTest, ACoinPackReportedByTheHostIsCreditedOnceWithinASecond) {
    run(30);
    const int start = qb::ItemCoins::count();
    eng::platform::nativeItemBought(1);
    eng::platform::nativeItemBought(12);  // the treasure wheel: not the level's to credit
    harness_.step(1.1);
    EXPECT_EQ(qb::ItemCoins::count(), start + 15000);
    harness_.step(3.0);
    EXPECT_EQ(qb::ItemCoins::count(), start + 15000);
    EXPECT_FALSE(qb::LayerCoinsStore::isItemBought(1));
    EXPECT_TRUE(qb::LayerCoinsStore::isItemBought(12));
}

TEST_F(LevelSceneTest, TheBoardTakesTheShooterBarAndTheSwapButtonSwaps) {
    SceneGame* scene = run(7);
    qb::LayerGameUI* hud = scene->getRootLayer()->getHud();
    qb::BubbleBoardLayer* board = scene->getRootLayer()->getBoard();
    harness_.step(4.0);  // the intro ends with the shooter shown
    ASSERT_EQ(hud->getBoard(), board);
    EXPECT_EQ(board->getChildByName(qb::getNameTableEntry(qb::LayerGameUI::kBottomBarEntry)),
              hud->getBottomBar());
    eng::Node* spinner = qb::childByEntry(hud->getShooterPanel(), qb::LayerGameUI::kSpinnerEntry);
    const float turned = spinner->getRotation();
    harness_.step(1.5);
    EXPECT_FLOAT_EQ(spinner->getRotation() - turned, -240);  // -480 degrees every 3 s

    qb::Bubble* current = board->getCurrentBubble();
    qb::Bubble* next = board->getNextBubble();
    ASSERT_NE(current, nullptr);
    harness_.tap(hud->getSwapButton());
    harness_.step(0.5);
    EXPECT_EQ(board->getCurrentBubble(), next);
    EXPECT_EQ(board->getNextBubble(), current);
}

TEST_F(LevelSceneTest, AWatchedOfferVideoClosesTheOfferAndIsGrantedOnlyForShotOffers) {
    SceneGame* scene = run(60);
    qb::LayerGameUI* hud = scene->getRootLayer()->getHud();
    qb::NodeRewardedVideo::isReady = true;
    hud->getQuitButton()->quit();
    const std::string offer = qb::getNameTableEntry(SceneGame::kAddMovesVideoEntry);
    ASSERT_NE(hud->getChildByName(offer), nullptr);
    qb::NodeRewardedVideo::type = qb::kVideoFreeCoins;
    scene->onVideoWatched();
    harness_.step(0.5);
    EXPECT_NE(hud->getChildByName(offer), nullptr);  // someone else's video
    qb::BubbleBoardLayer* board = scene->getRootLayer()->getBoard();
    const int shots = board->getRemainingBubbleCount();
    qb::NodeRewardedVideo::type = qb::kVideoThreeMoves;
    scene->onVideoWatched();
    harness_.step(0.5);  // the offer's close sequence
    EXPECT_EQ(hud->getChildByName(offer), nullptr);
    harness_.step(2.0);  // the shots fly in one by one
    EXPECT_EQ(board->getRemainingBubbleCount(), shots + 3);
    // The five-shot video pays five, with or without its offer still open.
    qb::NodeRewardedVideo::type = qb::kVideoFiveMoves;
    scene->onVideoWatched();
    harness_.step(3.0);
    EXPECT_EQ(board->getRemainingBubbleCount(), shots + 8);
    EXPECT_EQ(text(hud->getMovesLabel()), std::to_string(shots + 8));
    qb::NodeRewardedVideo::resetState();
}

}  // namespace

namespace {

// The late levels run an event from the start, whose ticket counter shows on the HUD: it must leave
// every bubble of the board in sight once the board has slid in.
TEST_F(LevelSceneTest, ATicketCounterCoversNoBubbleOfTheBoard) {
    for (int level : {300, 1000, 2080}) {
        SCOPED_TRACE(level);
        LayerGameRoot* root = run(level)->getRootLayer();
        harness_.step(4.0);
        int counters = 0;
        for (int i = 0; i < 5; ++i) {
            eng::Node* counter = root->getHud()->getTicketCounterNode(i);
            if (!counter || !counter->isVisible()) continue;
            ++counters;
            const eng::Vec2 at = counter->getParent()->convertToWorldSpace(counter->getPosition());
            // The icon (52 x 52) and the count under it.
            const float left = at.x - 26, right = at.x + 26, bottom = at.y - 45, top = at.y + 26;
            qb::BubbleBoardLayer* board = root->getBoard();
            for (int r = 0; r < board->rowCount(); ++r) {
                for (int c = 0; c < qb::BubbleBoardLayer::kColumns; ++c) {
                    const qb::Bubble* b = board->bubbleAt(r, c);
                    if (!b) continue;
                    const eng::Vec2 p = board->convertToWorldSpace(b->getPosition());
                    const float dx = p.x - std::clamp(p.x, left, right);
                    const float dy = p.y - std::clamp(p.y, bottom, top);
                    EXPECT_GT(dx * dx + dy * dy, 26.0f * 26.0f) << "row " << r << " column " << c;
                }
            }
        }
        EXPECT_GE(counters, 1) << "an event runs on this level";
    }
}

}  // namespace

namespace {

// The phone's back key as the host delivers it, then the popups' 1/3 s open or close.
void pressBack(qbtest::Harness& harness) {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(qb::kBackKeyEvent);
    harness.step(0.5);
}

class LevelBackKeyTest : public LevelSceneTest {
  protected:
    ~LevelBackKeyTest() override {
        qb::NodeRewardedVideo::resetState();
        qb::LayerAddMovesVideo::hasShowAdd3 = false;
        qb::ItemQuestIcon::tempCount = 0;
    }
};

// On the bare level the key starts the way out as the quit button does, once however often it is
// pressed; over that popup it answers as the popup's cross does.
TEST_F(LevelBackKeyTest, OpensTheQuitButtonsPopupOnceAndThenAnswersAsItsCross) {
    const std::string offer = qb::getNameTableEntry(qb::ItemEndGame::kAddMovesVideoEntry);
    struct Case {
        const char* what;
        int level;
        bool videoReady;
        int collected;
        std::string opened, afterCross;  // the popup the key opens; what its cross leaves open
    };
    const Case cases[] = {
        {"nothing at stake", 30, false, 0, qb::ItemEndGame::kQuitLevelName, ""},
        {"quest progress", 30, false, 1, qb::ItemEndGame::kConfirmQuitName, ""},
        {"a video offer", 60, true, 0, offer, qb::ItemEndGame::kConfirmQuitName},
    };
    const std::string names[] = {qb::ItemEndGame::kQuitLevelName, qb::ItemEndGame::kConfirmQuitName, offer,
                                 qb::getNameTableEntry(qb::LayerOutOfMoves::kNameEntry)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qb::LayerAddMovesVideo::hasShowAdd3 = false;
        qb::NodeRewardedVideo::isReady = c.videoReady;
        SceneGame* scene = run(c.level);
        harness_.step(3.0);
        qb::ItemQuestIcon::tempCount = c.collected;
        qb::LayerGameUI* hud = scene->getRootLayer()->getHud();
        ASSERT_FALSE(hud->hasScreenOver()) << "the bare level";
        const auto count = [&](const std::string& name) { return children(hud, name); };
        pressBack(harness_);
        for (const std::string& name : names) EXPECT_EQ(count(name), name == c.opened ? 1 : 0) << name;
        // Pressed again while a popup closes with nothing after it, the key does nothing more.
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(qb::kBackKeyEvent);
        if (c.afterCross.empty())
            eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(qb::kBackKeyEvent);
        harness_.step(0.5);
        for (const std::string& name : names) EXPECT_EQ(count(name), name == c.afterCross ? 1 : 0) << name;
        EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), scene) << "nothing left the level";
    }
}

// Over the settings the key closes them and opens no quit popup; the first levels' hint closes as its
// button closes it.
TEST_F(LevelBackKeyTest, ClosesTheSettingsAndTheHintOnly) {
    SceneGame* scene = run(30);
    harness_.step(3.0);
    qb::LayerGameUI* hud = scene->getRootLayer()->getHud();
    harness_.tap(qb::childByEntry(hud->getTopBar(), qb::LayerGameUI::kSettingsButtonEntry));
    harness_.step(0.5);
    ASSERT_NE(hud->getChildByName(qb::LayerGameUI::kSettingName), nullptr);
    pressBack(harness_);
    harness_.step(1.0);
    EXPECT_EQ(hud->getChildByName(qb::ItemEndGame::kQuitLevelName), nullptr);
    EXPECT_EQ(hud->getChildByName(qb::LayerGameUI::kSettingName), nullptr);

    scene = run(1);
    harness_.step(2.0);
    eng::Node* hint = scene->getRootLayer()->getChildByName(LayerGameRoot::kHintName);
    ASSERT_NE(hint, nullptr);
    pressBack(harness_);
    EXPECT_EQ(scene->getRootLayer()->getChildByName(LayerGameRoot::kHintName), nullptr);
    EXPECT_EQ(scene->getRootLayer()->getHud()->getChildByName(qb::ItemEndGame::kQuitLevelName), nullptr)
        << "one press, one answer";
}

// Two fingers on the quit and the settings buttons, lifted in one frame: the first release opens its
// popup, and the other finger, now under it, lets go without opening a second one.
TEST_F(LevelBackKeyTest, TwoHudButtonsReleasedInOneFrameOpenOnePopup) {
    qb::NodeRewardedVideo::isReady = false;
    SceneGame* scene = run(30);
    harness_.step(3.0);
    qb::LayerGameUI* hud = scene->getRootLayer()->getHud();
    eng::Node* quit = hud->getQuitButton()->getButton();
    eng::Node* settings = qb::childByEntry(hud->getTopBar(), qb::LayerGameUI::kSettingsButtonEntry);
    ASSERT_TRUE(quit && settings);
    const auto centre = [](eng::Node* n) {
        return n->convertToWorldSpace(
            eng::Vec2(n->getContentSize().width / 2, n->getContentSize().height / 2));
    };
    harness_.touchDown(centre(quit), 1);
    harness_.touchDown(centre(settings), 2);
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    for (auto [id, node] : {std::pair{1, quit}, std::pair{2, settings}}) {
        const eng::Vec2 f = view->designToFrame(centre(node));
        view->handleTouchEnded(id, f.x, f.y);
    }
    harness_.step(0.5);
    EXPECT_EQ(children(hud, qb::ItemEndGame::kQuitLevelName), 1) << "the first release acts";
    EXPECT_EQ(children(hud, qb::LayerGameUI::kSettingName), 0)
        << "the second one, under the new popup, does not";
}

}  // namespace
