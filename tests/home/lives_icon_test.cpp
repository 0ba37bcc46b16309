#include <gtest/gtest.h>

#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/layer_lives.h"
#include "core/localisation.h"
#include "core/user_store.h"
#include "eng/runtime/director.h"
#include "eng/ui/text.h"
#include "harness.h"
#include "home/item_level_coin_100_per.h"
#include "home/item_lives_icon.h"
#include "home/scene_home.h"

namespace {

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
    const Case cases[] = {
        {"full", 5, 0, "5", nullptr, 0, "LayerLives"},
        {"three, no refill clock yet: one full refill", 3, 0, "3", "30:00", 0, "LayerLives"},
        {"one", 1, 0, "1", "30:00", 0, "LayerLives"},
        {"none", 0, 0, "0", "30:00", 0, "LayerLivesRefill"},
        {"unlimited for 90 s", 2, 90, "8", "01:30", 90, "LayerLives"},
    };
    for (const Case& c : cases) {
        qbtest::Harness harness;
        qb::setStoredInt("livesNum", c.lives);
        if (c.unlimitedSeconds > 0) {
            qb::LayerLives::addUnlimitedLivesTime(c.unlimitedSeconds);
        }
        eng::Director::getInstance()->replaceScene(qb::SceneHome::createScene());
        harness.frames(1);
        eng::Node* button = harness.find(std::string(qb::SceneHome::kLayoutName) + "/" +
                                         qb::SceneHome::kLivesNodeName + "/Button_Lives");
        ASSERT_NE(button, nullptr) << c.what;
        eng::Node* count = button->getChildByName(qb::ItemLivesIcon::kCountName);
        EXPECT_EQ(textOf(count), c.count) << c.what;
        const std::string time = c.time ? c.time : qb::getStringById(qb::ItemLivesIcon::kTextFull);
        EXPECT_EQ(textOf(button->getChildByName(qb::ItemLivesIcon::kTimeName)), time) << c.what;
        EXPECT_FLOAT_EQ(count->getRotation(), c.rotation) << c.what;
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
    eng::Node* node =
        harness.find(std::string(qb::SceneHome::kLayoutName) + "/" + qb::SceneHome::kLevelCoinsNodeName);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->isVisible());
    qb::Inventory::addUnlimitedTime(qb::kItemLevelCoinsBonus, 90);
    harness.step(1.05);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(textOf(harness.find(std::string(qb::SceneHome::kLayoutName) + "/" +
                                  qb::SceneHome::kLevelCoinsNodeName + "/Button/" +
                                  qb::ItemLevelCoin100Per::kTimeName)),
              "01:30");
}

}  // namespace
