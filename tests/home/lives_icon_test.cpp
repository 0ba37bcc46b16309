/*
 * Checks the lives icon, the level coin icon and the settings button of the home screen by running
 * the real home scene. A test makes a harness, enters the scene and runs one frame, so that nodes
 * can be looked up by path. What is set up before entry has to show after that first frame, while
 * later changes get a time step or a notification to appear.
 */
#include <gtest/gtest.h>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/layer_lives.h"
#include "core/layer_setting.h"
#include "core/localisation.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/text.h"
#include "formats/name_table.h"
#include "harness.h"
#include "home/item_level_coin_100_per.h"
#include "home/item_lives_icon.h"
#include "home/layer_inbox.h"
#include "home/scene_home.h"

namespace {

// The cast gives null for a missing node as well as for one that is no Text, so both read as ""
// and surface as a text mismatch.
std::string textOf(eng::Node* node) {
    auto* text = dynamic_cast<eng::ui::Text*>(node);
    return text ? text->getString() : "";
}

TEST(LivesIcon, CountAndTimeByLives) {
    struct Case {
        const char* what;
        int lives;
        int unlimitedSeconds;
        const char* count;
        const char* time;
        float rotation;
        const char* popup;
    };
    // A null time stands for the localised full text, looked up at the check. Unlimited time wins
    // over the stored 2 lives: the count becomes an 8 turned by 90 degrees, which looks like an
    // infinity sign, and 90 s reads 01:30.
    const Case cases[] = {
        {"full", 5, 0, "5", nullptr, 0, "LayerLives"},
        {"three, no refill clock yet: one full refill", 3, 0, "3", "30:00", 0, "LayerLives"},
        {"one", 1, 0, "1", "30:00", 0, "LayerLives"},
        {"none", 0, 0, "0", "30:00", 0, "LayerLivesRefill"},
        {"unlimited for 90 s", 2, 90, "8", "01:30", 90, "LayerLives"},
    };
    for (const Case& c : cases) {
        qbtest::Harness harness;
        // Lives and unlimited time have to be stored before the scene is made, since the texts are
        // compared one frame later.
        qb::setStoredInt("livesNum", c.lives);
        if (c.unlimitedSeconds > 0) {
            qb::LayerLives::addUnlimitedLivesTime(c.unlimitedSeconds);
        }
        eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
        harness.frames(1);
        eng::Node* button = harness.find(std::string(qb::SceneHome::kLivesPath) + "/" +
                                         qb::getNameTableEntry(qb::ItemLivesIcon::kButtonEntry));
        ASSERT_NE(button, nullptr) << c.what;
        eng::Node* count = qb::childByEntry(button, qb::ItemLivesIcon::kCountEntry);
        EXPECT_EQ(textOf(count), c.count) << c.what;
        const std::string time = c.time ? c.time : qb::getStringById(qb::ItemLivesIcon::kTextFull);
        EXPECT_EQ(textOf(qb::childByEntry(button, qb::ItemLivesIcon::kTimeEntry)), time) << c.what;
        EXPECT_FLOAT_EQ(count->getRotation(), c.rotation) << c.what;
        // Nothing in the test writes this key, so entering the scene with lives missing must have
        // stored it.
        if (c.lives < 5 && c.unlimitedSeconds == 0) {
            EXPECT_GT(qb::getStoredInt("lose_lives_time", 0), 0) << c.what << ": the refill clock runs";
        }
        harness.step(0.6);
        harness.tap(button);
        EXPECT_NE(harness.scene()->getChildByName(c.popup), nullptr) << c.what;
    }
}

TEST(LevelCoinIcon, HiddenUnlessTheTimedBonusRunsAndShownWithinASecondOfItsStart) {
    qbtest::Harness harness;
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.frames(1);
    eng::Node* node = harness.find(qb::SceneHome::kLevelCoinsPath);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->isVisible());
    qb::Inventory::addUnlimitedTime(qb::kItemLevelCoinsBonus, 90);
    // The scene is not entered again: the node already there has to notice the bonus by itself
    // within the step.
    harness.step(1.05);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(textOf(harness.find(std::string(qb::SceneHome::kLevelCoinsPath) +
                                  "/Button_Main/Panel_Frame/Node_StreakText/Text")),
              "01:30");
}

// The settings button's badge beats while an unclaimed mail waits and stops as soon as the last one
// is claimed; a release opens the settings popup as on the home screen.
TEST(SettingButton, BadgeFollowsUnclaimedMailsAndReleaseOpensSettings) {
    qbtest::Harness harness;
    // The mail list is static and outlives a harness, so it is emptied here and at the end to keep
    // mails from leaking between tests.
    qb::LayerInbox::mails.clear();
    eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
    harness.frames(1);
    const std::string button = std::string(qb::SceneHome::kSettingsPath) + "/Button_Settings";
    eng::Node* badge = harness.find(button + "/Image_Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible());

    qb::LayerInbox::addMail(1, 500, qb::getGameSeconds());
    harness.step(0.5);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_GT(badge->getScale(), 1.0f) << "the badge beats";
    harness.step(4.0);
    EXPECT_TRUE(badge->isVisible()) << "the beat loops";

    // As the inbox screen does after a claim.
    ASSERT_TRUE(qb::LayerInbox::claimMail(0));
    // No frame runs between the post and the check, so the badge has to hide inside the
    // notification call itself.
    eng::NotificationCenter::getInstance()->postNotification(qb::LayerInbox::kMailChanged);
    EXPECT_FALSE(badge->isVisible());

    harness.step(0.6);  // the entry chain lets touches through
    harness.tap(harness.find(button));
    EXPECT_NE(harness.scene()->getChildByName("LayerSetting"), nullptr);
    EXPECT_EQ(qb::LayerSetting::type, qb::LayerSetting::kTypeHome);
    qb::LayerInbox::mails.clear();
}

}  // namespace
