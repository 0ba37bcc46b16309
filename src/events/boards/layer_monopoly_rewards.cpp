/*
 * Builds the popup of three rewards and runs its one action, the collect. init lays out the
 * building, the texts and one node per reward, and keeps those nodes in slots_. collect starts a
 * flight from each slot's place, then calls the board's afterBuildingReward and removes the popup.
 * Nothing here stores a reward: the flights are display, so the amounts must already be credited.
 */
#include "events/boards/layer_monopoly_rewards.h"

#include <algorithm>

#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kTextTitle = 303, kTextMessage = 309, kTextCollect = 310;
const eng::Vec2 kItemTarget(55, 1220);
const eng::Vec2 kDiceTarget(575, 150);
// The three flights start 0, 0.3 and 0.6 seconds after the tap.
constexpr float kFlyGap = 0.3f;
// About 2.27 seconds from the tap, so the last flight, started at 0.6, has some 1.67 seconds to
// play before the popup goes.
constexpr float kHandBack = 1.9f + 0.36667f;
}  // namespace

LayerMonopolyRewards* LayerMonopolyRewards::create(LayerMonopoly* board, int building,
                                                   const std::array<LayerMonopoly::Reward, 3>& rewards) {
    return eng::createAndInit<LayerMonopolyRewards>(board, building, rewards);
}

bool LayerMonopolyRewards::init(LayerMonopoly* board, int building,
                                const std::array<LayerMonopoly::Reward, 3>& rewards) {
    if (!eng::Layer::init()) return false;
    board_ = board;
    rewards_ = rewards;
    playSoundEffect("yk_tai_calendar");
    board_ui::dim(this, 150);
    eng::Sprite* back = board_art::panel(0xfff1d0, 600, 520);
    back->setPosition(eng::Vec2(360, 660));
    addChild(back);
    // The clamp keeps the picture index within 0 to kBuildings - 1 whatever number the caller
    // passes.
    eng::Sprite* house = board_art::building(std::clamp(building, 0, LayerMonopoly::kBuildings - 1));
    house->setPosition(eng::Vec2(360, 960));
    house->setScale(1.4f);
    addChild(house);
    eng::Label* title = board_ui::text(kTextTitle, 44, eng::Size(520, 70), eng::Color3B(120, 60, 20));
    title->setPosition(eng::Vec2(360, 860));
    addChild(title);
    eng::Label* message = board_ui::text(kTextMessage, 28, eng::Size(520, 80), eng::Color3B(90, 50, 20));
    message->setPosition(eng::Vec2(360, 790));
    addChild(message);
    for (int i = 0; i < 3; ++i) {
        const LayerMonopoly::Reward r = rewards_[i];
        eng::Node* icon = r.item == kItemBoardDice ? board_art::die(1)
                                                   : Inventory::createItemIcon(r.item, r.count, 0, false);
        // A reward without an icon still gets an empty node, because collect reads the position of
        // all three slots without a null check.
        if (!icon) icon = eng::Node::create();
        // The slots stand at x = 200, 360 and 520.
        icon->setPosition(eng::Vec2(200 + 160 * i, 660));
        icon->setScale(r.item == kItemBoardDice ? 1.2f : 1.0f);
        addChild(icon);
        // The die picture is made without a count, unlike the inventory icon, which is given
        // r.count, so dice get their own label.
        if (r.item == kItemBoardDice) {
            eng::Label* amount = board_ui::text("x" + std::to_string(r.count), 30);
            amount->setPosition(eng::Vec2(200 + 160 * i, 590));
            addChild(amount);
        }
        slots_[i] = icon;
    }
    eng::ui::Button* button = board_ui::button(kTextCollect, eng::Size(260, 100), [this] { collect(); });
    button->setPosition(eng::Vec2(360, 480));
    addChild(button);
    setScale(0.4f);
    runAction(eng::EaseBackOut::create(eng::ScaleTo::create(0.3f, 1.0f)));
    return true;
}

void LayerMonopolyRewards::collect() {
    // The popup stays up for over two seconds after the tap; without this guard a second tap would
    // start the flights and the hand-back again.
    if (collected_) return;
    collected_ = true;
    playSoundEffect("yk_cli_equivalent");
    eng::Node* flights = board_ui::flightParent(this);
    const eng::Vec2 coinsTo = SceneHome::instance ? SceneHome::coinsFlyTarget() : kItemTarget;
    for (int i = 0; i < 3; ++i) {
        const LayerMonopoly::Reward r = rewards_[i];
        const eng::Vec2 from = board_ui::convert(this, flights, slots_[i]->getPosition());
        // The delayed start is hung on the flight parent and works on copies of the reward and its
        // two points, so it never reads this popup's members.
        board_ui::after(flights, kFlyGap * i, [flights, r, from, coinsTo] {
            playSoundEffect("yk_ope_in_place");
            if (r.item == kItemCoins) {
                ItemCoins::playCoinsFlyDisplay(flights, from, coinsTo, r.count);
            } else {
                Inventory::playItemFlyDisplay(r.item, flights, from,
                                              r.item == kItemBoardDice ? kDiceTarget : kItemTarget, r.count,
                                              0.6f);
            }
        });
        // The icons vanish together at the tap, although the second and third flights begin later.
        slots_[i]->setVisible(false);
    }
    board_ui::after(this, kHandBack, [this] {
        // The board is called first, since removeFromParent can free this popup and board_ with
        // it.
        if (board_) board_->afterBuildingReward();
        removeFromParent();
    });
}

}  // namespace qb
