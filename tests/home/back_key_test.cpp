#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/level_config.h"
#include "core/host_script.h"
#include "core/layer_quit_game.h"
#include "core/user_store.h"
#include "eng/base/ref.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/scene.h"
#include "events/boards/layer_piggy_bank.h"
#include "events/boards/layer_piggy_bank_help.h"
#include "events/boards/piggy_bank_icon.h"
#include "formats/name_table.h"
#include "harness.h"
#include "home/item_lives_icon.h"
#include "home/layer_coins_store.h"
#include "home/scene_home.h"
#include "level/layer_play_level.h"
#include "merge/layer_merge_help.h"
#include "merge/scene_merge.h"

namespace {

// A player past the first levels on the bare home, its lessons had, so that touches reach it.
void openHome(qbtest::Harness& harness) {
    qb::LevelConfig::setCurrentLevel(30);
    for (const char* lesson : {"level_quest", "monthly_guide", "te_guide", "merge_guide", "merge_order_guide",
                               "merge_build_guide", "merge_storage_guide", "merge_buy_item_guide"})
        qb::setStoredInt(lesson, 9);
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.step(0.6);
    ASSERT_TRUE(qb::SceneHome::instance && qb::SceneHome::instance->areTouchesAllowed());
    // The entry chain's popups, taken away as if answered.
    std::vector<eng::Node*> popups;
    for (eng::Node* c : harness.scene()->getChildren())
        if (c->isVisible() && dynamic_cast<eng::Layer*>(c)) popups.push_back(c);
    for (eng::Node* popup : popups) popup->removeFromParent();
    ASSERT_FALSE(qb::SceneHome::instance->hasOpenLayer());
}

// The phone's back key as the host delivers it, then the popups' 1/3 s close.
void pressBack(qbtest::Harness& harness) {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(qb::kBackKeyEvent);
    harness.step(0.5);
}

eng::Node* child(qbtest::Harness& harness, const std::string& name) {
    return harness.scene()->getChildByName(name);
}

const std::string kPreLevel = qb::getNameTableEntry(qb::LayerPlayLevel::kNameEntry);

// On the bare home the key asks whether to quit and asks again after a cancel, never twice at once;
// a second press cancels the question, and over the settings it closes them and asks nothing.
TEST(BackKey, OnTheHomeItAsksToQuitAndOverThatQuestionItCancels) {
    qbtest::Harness harness;
    openHome(harness);
    pressBack(harness);
    ASSERT_NE(child(harness, qb::LayerQuitGame::kName), nullptr);
    EXPECT_TRUE(eng::Director::getInstance()->isRunning()) << "asking ends nothing";
    pressBack(harness);
    EXPECT_EQ(child(harness, qb::LayerQuitGame::kName), nullptr) << "the second press cancels";
    pressBack(harness);
    EXPECT_NE(child(harness, qb::LayerQuitGame::kName), nullptr) << "and the question comes again";
    pressBack(harness);

    harness.tap(harness.find(std::string(qb::SceneHome::kSettingsPath) + "/Button_Settings"));
    harness.step(0.5);
    ASSERT_NE(child(harness, "LayerSetting"), nullptr);
    pressBack(harness);
    harness.step(1.0);
    EXPECT_EQ(child(harness, qb::LayerQuitGame::kName), nullptr) << "not over the settings popup";
    EXPECT_EQ(child(harness, "LayerSetting"), nullptr) << "the key closes the settings as their cross does";
    EXPECT_TRUE(eng::Director::getInstance()->isRunning());
}

// The coin store closes as its cross does, and the key that closed it does not ask to quit as well.
TEST(BackKey, ClosesTheCoinStore) {
    qbtest::Harness harness;
    openHome(harness);
    const auto store = [&] {
        for (eng::Node* c : harness.scene()->getChildren())
            if (dynamic_cast<qb::LayerCoinsStore*>(c)) return c;
        return static_cast<eng::Node*>(nullptr);
    };
    eng::NotificationCenter::getInstance()->postNotification("show_coins_store");
    harness.step(0.5);
    ASSERT_NE(store(), nullptr);
    pressBack(harness);
    harness.step(1.0);
    EXPECT_EQ(store(), nullptr);
    EXPECT_EQ(child(harness, qb::LayerQuitGame::kName), nullptr);
}

// The pre-level popup closes as its cross closes it, giving back what was chosen, and the key that
// closed it does not also reach the home below.
TEST(BackKey, ClosesThePreLevelPopupAndGivesBackTheChosenBooster) {
    qbtest::Harness harness;
    openHome(harness);
    qb::LayerPlayLevel::isSelect[0] = true;
    qb::LayerPlayLevel::selectedFrom[0] = qb::LayerPlayLevel::Source::Stock;
    qb::SceneHome::instance->showLevelStartPopup();
    harness.step(0.6);
    ASSERT_NE(child(harness, kPreLevel), nullptr);
    pressBack(harness);
    EXPECT_EQ(child(harness, kPreLevel), nullptr);
    EXPECT_FALSE(qb::LayerPlayLevel::isSelect[0]) << "the choice is given back";
    EXPECT_EQ(child(harness, qb::LayerQuitGame::kName), nullptr) << "one press, one screen";
}

// A popup without a handler of its own, opened over one with a handler, takes the key: the lives
// refill over the pre-level popup leaves both where they are.
TEST(BackKey, APopupWithoutAHandlerOverOneWithAHandlerTakesTheKey) {
    qbtest::Harness harness;
    qb::setStoredInt("livesNum", 0);
    openHome(harness);
    qb::SceneHome::instance->showLevelStartPopup();
    harness.step(0.6);
    auto* popup = dynamic_cast<qb::LayerPlayLevel*>(child(harness, kPreLevel));
    ASSERT_NE(popup, nullptr);
    harness.tap(popup->getPanelChild(qb::LayerPlayLevel::kEntryPlay));
    harness.step(0.5);
    ASSERT_NE(child(harness, qb::LayerPlayLevel::kLivesRefillName), nullptr);
    pressBack(harness);
    EXPECT_NE(child(harness, kPreLevel), nullptr) << "not closed from under the refill";
    EXPECT_FALSE(popup->isClosing());
    EXPECT_NE(child(harness, qb::LayerPlayLevel::kLivesRefillName), nullptr);
    EXPECT_EQ(child(harness, qb::LayerQuitGame::kName), nullptr);
}

// The merge board leaves for the home and the piggy bank closes, each as its cross does; with one of
// their popups over them the key does nothing, and leaving does not also ask to quit.
TEST(BackKey, LeavesTheMergeBoardAndThePiggyBankButNotFromUnderTheirPopups) {
    struct Case {
        const char* what;
        std::function<eng::Node*()> open;                    // the screen, open over the home
        std::function<eng::Node*(eng::Node* screen)> cover;  // a popup over it
    };
    const Case cases[] = {
        {"merge board",
         [] {
             qb::SceneMerge::openOver(qb::SceneHome::instance);
             return static_cast<eng::Node*>(qb::SceneMerge::current());
         },
         [](eng::Node* merge) {
             qb::SceneMerge::showPopup(merge, qb::LayerMergeHelp::create(), "LayerMergeHelp");
             return merge->getChildByName("LayerMergeHelp");
         }},
        {"piggy bank",
         [] {
             qb::SceneHome::showLayer(qb::PiggyBankIcon::kLayerPiggyBank);
             return qb::SceneHome::instance->getChildByName(
                 qb::getNameTableEntry(qb::LayerPiggyBank::kNameEntry));
         },
         [](eng::Node*) {
             qb::SceneHome::instance->addChild(qb::LayerPiggyBankHelp::create(), 20,
                                               qb::LayerPiggyBankHelp::kName);
             return qb::SceneHome::instance->getChildByName(qb::LayerPiggyBankHelp::kName);
         }},
    };
    for (const Case& c : cases) {
        qbtest::Harness harness;
        openHome(harness);
        eng::RefPtr<eng::Node> screen = c.open();
        harness.step(0.5);
        ASSERT_TRUE(screen && screen->getParent()) << c.what;
        eng::Node* popup = c.cover(screen.get());
        ASSERT_NE(popup, nullptr) << c.what;
        harness.step(0.5);
        pressBack(harness);
        EXPECT_NE(screen->getParent(), nullptr) << c.what << ": its popup is on top";

        popup->removeFromParent();
        pressBack(harness);
        EXPECT_EQ(screen->getParent(), nullptr) << c.what;
        EXPECT_EQ(child(harness, qb::LayerQuitGame::kName), nullptr) << c.what;
    }
}

// Two fingers on two openers, lifted in one frame: the first release opens its popup, and the other
// finger, now under it, lets go without opening a second one.
TEST(OneTapOnePopup, TwoOpenersReleasedInOneFrameOpenOnePopup) {
    qbtest::Harness harness;
    qb::setStoredInt("livesNum", 5);
    openHome(harness);
    eng::Node* settings = harness.find(std::string(qb::SceneHome::kSettingsPath) + "/Button_Settings");
    eng::Node* lives = harness.find(std::string(qb::SceneHome::kLivesPath) + "/" +
                                    qb::getNameTableEntry(qb::ItemLivesIcon::kButtonEntry));
    ASSERT_TRUE(settings && lives);
    const auto centre = [](eng::Node* n) {
        return n->convertToWorldSpace(
            eng::Vec2(n->getContentSize().width / 2, n->getContentSize().height / 2));
    };
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    harness.touchDown(centre(settings), 1);
    harness.touchDown(centre(lives), 2);
    // Both lifts in one frame.
    for (auto [id, node] : {std::pair{2, lives}, std::pair{1, settings}}) {
        const eng::Vec2 f = view->designToFrame(centre(node));
        view->handleTouchEnded(id, f.x, f.y);
    }
    harness.step(0.5);
    const bool lifeOpen = child(harness, "LayerLives") != nullptr;
    const bool settingsOpen = child(harness, "LayerSetting") != nullptr;
    EXPECT_TRUE(lifeOpen) << "the first release acts";
    EXPECT_FALSE(settingsOpen) << "the second one, under the new popup, does not";
}

}  // namespace
