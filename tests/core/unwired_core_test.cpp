// Core with nothing registered from above it: the launch, the event items and the purchases reach no
// higher subsystem and fail or do nothing, safely; what is registered is what runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/current_level.h"
#include "core/game_app.h"
#include "core/host_options.h"
#include "core/inventory.h"
#include "core/platform_inbox.h"
#include "core/user_store.h"
#include "eng/platform/host_bridge.h"
#include "eng/runtime/director.h"
#include "eng/scene/scene.h"
#include "events/boards/layer_dream_dash.h"
#include "events/boards/layer_monopoly.h"
#include "events/wheels/layer_jackpot.h"
#include "harness.h"

namespace {

using qb::Inventory;

constexpr int kEventItems[] = {qb::kItemBoardDice, qb::kItemDashDice, qb::kItemJackpotBalls};

class UnwiredCoreTest : public ::testing::Test {
  protected:
    // Undone by the next harness, which wires the game again.
    UnwiredCoreTest() {
        qb::GameApp::setSceneFactories({});
        qb::setPurchaseHandler({});
        for (int item : kEventItems) Inventory::setItemSink(item, {});
    }
    ~UnwiredCoreTest() override { qb::setHostOptions(qb::HostOptions{}); }

    qbtest::Harness harness_;
};

TEST_F(UnwiredCoreTest, WithoutFirstScenesTheLaunchFailsBeforeItStarts) {
    eng::Scene* before = harness_.scene();
    qb::GameApp app;
    EXPECT_FALSE(app.applicationDidFinishLaunching());
    EXPECT_EQ(harness_.scene(), before);
    EXPECT_EQ(qb::getStoredInt(qb::GameApp::kKeyStartTimes, 0), 0) << "no launch was counted";
    EXPECT_TRUE(harness_.bridge().events().empty());
}

TEST_F(UnwiredCoreTest, TheLaunchRunsTheRegisteredSceneOfTheCurrentLevel) {
    struct Case {
        int stored;     // "levelId"
        int hostLevel;  // --level, -1 when not given
        const char* first;
    };
    const Case cases[] = {{0, -1, "level"}, {1, -1, "level"}, {57, -1, "home"}, {57, 80, "level"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " / " + std::to_string(c.hostLevel));
        std::vector<std::string> made;
        auto scene = [&made](const char* name) {
            return [&made, name] {
                made.push_back(name);
                eng::Scene* s = eng::Scene::create();
                s->setName(name);
                return s;
            };
        };
        qb::GameApp::setSceneFactories({.home = scene("home"), .level = scene("level")});
        qb::setCurrentLevel(c.stored);
        qb::HostOptions options;
        options.level = c.hostLevel;
        qb::setHostOptions(options);

        qb::GameApp app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        harness_.frames(1);
        EXPECT_EQ(made, std::vector<std::string>{c.first}) << "one first scene, made once";
        EXPECT_EQ(harness_.scene()->getName(), c.first);
    }
}

TEST_F(UnwiredCoreTest, EventItemsCountNothingAndWhatIsAddedIsDropped) {
    const int board = qb::LayerMonopoly::getDice(), dash = qb::LayerDreamDash::getDice(),
              balls = qb::LayerJackpot::getBalls();
    for (int item : kEventItems) {
        SCOPED_TRACE(item);
        EXPECT_EQ(Inventory::getCount(item), 0);
        Inventory::addItem(item, 5);
        Inventory::grantReward(item, 5);
        Inventory::playItemFlyEffect(item, nullptr, {}, {}, 5, 1.0f);
        EXPECT_EQ(Inventory::getCount(item), 0);
        EXPECT_EQ(qb::getStoredInt("booster_count" + std::to_string(item), -1), -1)
            << "never kept as a plain count";
    }
    EXPECT_EQ(qb::LayerMonopoly::getDice(), board);
    EXPECT_EQ(qb::LayerDreamDash::getDice(), dash);
    EXPECT_EQ(qb::LayerJackpot::getBalls(), balls);
}

TEST_F(UnwiredCoreTest, ARegisteredSinkKeepsItsItemAndPlainItemsTakeNone) {
    int held = 7;
    Inventory::setItemSink(qb::kItemBoardDice, {[&held] { return held; }, [&held](int n) { held += n; }});
    EXPECT_EQ(Inventory::getCount(qb::kItemBoardDice), 7);
    Inventory::addItem(qb::kItemBoardDice, 2);
    Inventory::grantReward(qb::kItemBoardDice, 3);
    EXPECT_EQ(held, 12);
    EXPECT_EQ(Inventory::getCount(qb::kItemBoardDice), 12);
    EXPECT_EQ(Inventory::getCount(qb::kItemDashDice), 0) << "a sink serves its own item only";

    Inventory::setItemSink(qb::kItemUndo, {[] { return 99; }, [](int) {}});
    EXPECT_EQ(Inventory::getCount(qb::kItemUndo), 3) << "a plain count stays in the store";
    Inventory::addItem(qb::kItemUndo, 1);
    EXPECT_EQ(Inventory::getCount(qb::kItemUndo), 4);

    Inventory::setItemSink(qb::kItemBoardDice, {});
    Inventory::addItem(qb::kItemBoardDice, 1);
    EXPECT_EQ(held, 12) << "an empty sink unregisters";
    EXPECT_EQ(Inventory::getCount(qb::kItemBoardDice), 0);
}

TEST_F(UnwiredCoreTest, PurchasesGoToTheHandlerOncePerPurchase) {
    eng::platform::nativeItemBought(3);
    qb::mergePlatformState();
    EXPECT_EQ(qb::getStoredInt("item_bought3", 0), 0);

    std::vector<int> credited;
    qb::setPurchaseHandler([&credited](int storeId) { credited.push_back(storeId); });
    qb::mergePlatformState();
    EXPECT_TRUE(credited.empty()) << "a purchase taken without a handler is gone";
    eng::platform::nativeItemBought(4);
    eng::platform::nativeItemBought(4);
    qb::mergePlatformState();
    EXPECT_EQ(credited, (std::vector<int>{4, 4}));
}

}  // namespace
