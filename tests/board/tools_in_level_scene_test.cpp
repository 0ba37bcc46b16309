// The HUD's tool buttons and the colour meters on a level as the level scene runs it: what a tap
// takes (an item, else the coins, else the coin store opens) and what it arms on the board.
#include <functional>
#include <string>

#include "board/specials/booster_part.h"
#include "board_fixture.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "eng/base/ref.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/button.h"
#include "level/hud_item_button.h"
#include "level/item_add5_moves.h"
#include "level/item_game_undo.h"
#include "level/item_wild_bubble.h"
#include "level/layer_game_root.h"
#include "level/layer_game_ui.h"
#include "level/node_booster_button.h"
#include "level/node_booster_meters.h"
#include "level/scene_game.h"

namespace {

using qb::BubbleBoardLayer;

constexpr int kLevel = 20;  // every tool is unlocked

class ToolsInLevelSceneTest : public boardtest::BoardTest {
  protected:
    // The current level has to be set before the scene is created. The four seconds let the scene
    // come up before the board is fetched; the result is null if there is no board or its parent
    // is not a LayerGameRoot, so callers assert on it first.
    qb::LayerGameRoot* openLevel() {
        qb::loadLanguageTable();
        qb::LevelConfig::setCurrentLevel(kLevel);
        eng::Director::getInstance()->replaceScene(qb::SceneGame::createScene());
        harness.step(4.0);
        BubbleBoardLayer* board = BubbleBoardLayer::getInstance();
        return board ? dynamic_cast<qb::LayerGameRoot*>(board->getParent()) : nullptr;
    }
};

TEST_F(ToolsInLevelSceneTest, AToolTakesAnItemElseItsCoinsElseOpensTheCoinStore) {
    // The button is found through a function because each case opens a new scene with its own HUD.
    // The armed check gets the shot count from before the tap, which only the five-shots tool
    // needs, as its effect is a difference.
    struct Button {
        const char* what;
        std::function<qb::HudItemButton*(qb::LayerGameUI*)> find;
        std::function<bool(BubbleBoardLayer*, int shotsBefore)> armed;
    };
    const Button buttons[] = {
        {"wild ball", [](qb::LayerGameUI* h) { return h->getWildButton(); },
         [](BubbleBoardLayer* b, int) { return b->getCurrentBubble()->getType() == qb::kKindWildBall; }},
        {"line tool", [](qb::LayerGameUI* h) { return h->getLineToolButton(); },
         [](BubbleBoardLayer* b, int) { return b->part<qb::BoosterPart>()->lineToolArmed; }},
        {"all boosters", [](qb::LayerGameUI* h) { return h->getBoosterButton(); },
         [](BubbleBoardLayer* b, int) { return b->part<qb::BoosterPart>()->armedCount == 4; }},
        {"five shots", [](qb::LayerGameUI* h) { return h->getAddMovesButton(); },
         [](BubbleBoardLayer* b, int before) { return b->getRemainingBubbleCount() == before + 5; }},
    };
    enum class Pay { kItem, kCoins, kShort };
    for (const Button& button : buttons) {
        // Each pairing of tool and payment starts from a fresh level, so a tool armed in one case
        // cannot make the next one pass.
        for (Pay pay : {Pay::kItem, Pay::kCoins, Pay::kShort}) {
            SCOPED_TRACE(std::string(button.what) + " paid by " +
                         (pay == Pay::kItem    ? "item"
                          : pay == Pay::kCoins ? "coins"
                                               : "nothing"));
            qb::LayerGameRoot* root = openLevel();
            ASSERT_NE(root, nullptr);
            BubbleBoardLayer* board = root->getBoard();
            qb::HudItemButton* tool = button.find(root->getHud());
            ASSERT_NE(tool, nullptr);
            const int item = tool->item();
            // Adds the difference to the wanted stock, whatever is stored already: with 3 in hand
            // it adds -2 to reach 1, or -3 to reach 0.
            qb::Inventory::addItem(item, (pay == Pay::kItem ? 1 : 0) - qb::Inventory::getCount(item));
            // Coins are set the same way, to the exact price or to one below it. The item case
            // also gets one coin too few, so there the tool can only have been paid for with the
            // item.
            qb::ItemCoins::addCoins((pay == Pay::kCoins ? tool->price() : tool->price() - 1) -
                                    qb::ItemCoins::count());
            // The stock and coins were changed without the button's part in it, so it is brought
            // up to date before the tap.
            tool->refresh();
            int storeOpened = 0;
            // The callback writes to a local counter by reference, so the observer is removed
            // again before the counter goes out of scope.
            eng::RefPtr<eng::Node> observer(eng::Node::create());
            eng::NotificationCenter::getInstance()->addObserver(
                observer.get(), qb::ItemCoins::kShowCoinsStore, [&storeOpened] { ++storeOpened; });
            const int shots = board->getRemainingBubbleCount();
            const int coins = qb::ItemCoins::count();
            harness.tap(tool->getButton());
            harness.step(2.5);
            eng::NotificationCenter::getInstance()->removeAllObservers(observer.get());
            EXPECT_EQ(button.armed(board, shots), pay != Pay::kShort);
            EXPECT_EQ(storeOpened, pay == Pay::kShort ? 1 : 0);
            // Zero holds for all three payments: the one item was used up, or there was none to
            // begin with.
            EXPECT_EQ(qb::Inventory::getCount(item), 0);
            // Paying with coins takes the exact price and leaves 0. With an item, or when short,
            // the balance from before the tap must be untouched.
            EXPECT_EQ(qb::ItemCoins::count(), pay == Pay::kCoins ? 0 : coins);
        }
    }
}

TEST_F(ToolsInLevelSceneTest, AFullMeterArmsItsBoosterWhenItsParticleReachesTheShooter) {
    qb::LayerGameRoot* root = openLevel();
    ASSERT_NE(root, nullptr);
    BubbleBoardLayer* board = root->getBoard();
    qb::NodeBoosterMeters* meters = root->getBoosterMeters();
    const auto* boosters = board->part<qb::BoosterPart>();
    for (int meter : {0, 2}) {
        // The bubble's colour picks the meter, red for 0 and green for 2. The fill that follows
        // names no meter and goes to the pending one, so the charge has to come first.
        meters->chargeFromBubble(meter == 0 ? qb::kKindRed : qb::kKindGreen, eng::Vec2(360, 900));
        meters->fillPendingMeter(qb::NodeBoosterMeters::kFull);
        harness.step(1.5);
        ASSERT_FLOAT_EQ(meters->getFill(meter), 100);
        harness.tap(meters->getButton(meter));
        harness.frames(2);
        // On its way the board takes no tool; the booster arms 1.25 s after the tap.
        EXPECT_FALSE(board->canUseTool());
        // Two frames after the tap the new booster does not count yet; the 1 in the second round
        // is the red one, still armed from the first.
        EXPECT_EQ(boosters->armedCount, meter == 0 ? 0 : 1);
        // Together with the two frames this passes the 1.25 s mark, so the booster is armed and
        // its meter emptied before the next round taps.
        harness.step(1.4);
        EXPECT_EQ(meters->getFill(meter), 0);
    }
    // Two meters combine on one ball.
    EXPECT_EQ(boosters->armedCount, 2);
    EXPECT_TRUE(boosters->isArmed(qb::BoosterColour::kRed));
    EXPECT_TRUE(boosters->isArmed(qb::BoosterColour::kGreen));
    // The ball takes a single type for the pair, so the two boosters are told apart through
    // isArmed and not by the ball's type.
    EXPECT_EQ(board->getCurrentBubble()->getType(), 107);
    EXPECT_FALSE(boosters->meterBusy);
}

}  // namespace
