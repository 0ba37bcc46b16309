#include "app/composition.h"

#include "board/quest_hook.h"
#include "core/game_app.h"
#include "core/inventory.h"
#include "core/layer_setting.h"
#include "core/platform_inbox.h"
#include "core/sound.h"
#include "eng/scene/node.h"
#include "events/boards/layer_dream_dash.h"
#include "events/boards/layer_monopoly.h"
#include "events/event_ticket_sources.h"
#include "events/timed_events.h"
#include "events/wheels/layer_jackpot.h"
#include "home/item_quest_icon.h"
#include "home/layer_coins_store.h"
#include "home/layer_inbox.h"
#include "home/scene_home.h"
#include "level/layer_confirm_quit_level.h"
#include "level/layer_quit_level.h"
#include "level/scene_game.h"

namespace qb {

namespace {

// --- home ----------------------------------------------------------------------------------------

eng::Scene* makeHomeScene() {
    SceneHome::fromType = kEnterFromLaunch;
    return SceneHome::createScene();
}

void openInbox(eng::Node* parent, int z) { parent->addChild(LayerInbox::create(), z, "LayerInbox"); }

// --- level ---------------------------------------------------------------------------------------

eng::Scene* makeLevelScene() { return SceneGame::createScene(); }

void openLevelQuit(eng::Node* parent, int z) {
    // Something collected in the level is worth a second question before it is lost.
    if (LayerConfirmQuitLevel::hasCollectedInLevel()) {
        parent->addChild(LayerConfirmQuitLevel::create(), z, LayerConfirmQuitLevel::kName);
    } else {
        playSoundEffect(kSoundButton);
        parent->addChild(LayerQuitLevel::create(), z, LayerQuitLevel::kName);
    }
}

}  // namespace

void registerGameModules() {
    // --- home and level: the first scenes, the settings popup's inbox and leave-level chain, and
    // the coin store's purchases.
    GameApp::setSceneFactories({makeHomeScene, makeLevelScene});
    LayerSetting::setRoutes({LayerInbox::getUnreadMailCount, openInbox, openLevelQuit});
    setPurchaseHandler(LayerCoinsStore::onPurchaseCompleted);

    // --- events: every timed event's descriptor, which the calendar, the home scene, the HUD, the
    // quit chain and the level-won screen walk.
    registerTimedEvents();

    // --- board: the events whose tickets ride on the bubbles.
    registerEventTicketSources();

    // --- board: the home's daily quest counts the popped bubbles of its colour.
    registerQuestHook({[] {
                           const int type = ItemQuestIcon::type();
                           return ItemQuestIcon::isUnlocked() && type >= 0 ? type + 1 : 0;
                       },
                       ItemQuestIcon::addProgress});

    // --- events: the dice and balls the inventory counts.
    Inventory::setItemSink(kItemBoardDice, {LayerMonopoly::getDice, LayerMonopoly::addDice});
    Inventory::setItemSink(kItemDashDice, {LayerDreamDash::getDice, LayerDreamDash::addDice});
    Inventory::setItemSink(kItemJackpotBalls, {LayerJackpot::getBalls, LayerJackpot::addBalls});
}

}  // namespace qb
