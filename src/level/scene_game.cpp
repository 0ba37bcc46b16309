/*
 * Builds the level's root layer, then works mostly through notifications: init() subscribes a
 * handler for each message, and the handlers open the coin store or the lost screen, go home, or
 * hand out the shots of a watched video. Coin packs take a separate path, a poll once a second
 * that calls creditCoinPacks(). The handlers capture the scene itself, so the destructor has to
 * drop the subscriptions before the scene is gone.
 */
#include "level/scene_game.h"

#include <string>

#include "board/bubble_board_layer.h"
#include "core/item_coins.h"
#include "core/layer_message.h"
#include "core/localisation.h"
#include "core/node_rewarded_video.h"
#include "core/platform_inbox.h"
#include "core/sound.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "formats/name_table.h"
#include "home/layer_coins_store.h"
#include "home/scene_base.h"
#include "home/scene_home.h"
#include "level/layer_add_moves_video.h"
#include "level/layer_game_root.h"
#include "level/layer_game_ui.h"
#include "level/layer_lose.h"

namespace qb {

namespace {
constexpr const char* kPollKey = "purchase_poll";
constexpr int kFirstCoinPack = 1;
constexpr int kLastCoinPack = 6;
}  // namespace

SceneGame* SceneGame::createScene() { return eng::createAndInit<SceneGame>(); }

bool SceneGame::init() {
    if (!eng::Scene::init()) return false;
    playHomeMusic();
    root_ = LayerGameRoot::create();
    if (!root_) return false;
    addChild(root_, 0, kRootLayerName);

    eng::NotificationCenter* centre = eng::NotificationCenter::getInstance();
    centre->addObserver(this, ItemCoins::kShowCoinsStore, [this] { openCoinStore(); });
    // Despite its wording, this message leads to the home scene.
    centre->addObserver(this, "go_to_level", [this] { goHome(); });
    centre->addObserver(this, "show_lose", [this] { showLose(); });
    addChild(NodeRewardedVideo::create());
    centre->addObserver(this, NodeRewardedVideo::kWatchedNotification, [this] { onVideoWatched(); });
    schedule([this](float) { creditCoinPacks(this); }, kPurchasePollInterval, kPollKey);
    return true;
}

SceneGame::~SceneGame() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

void SceneGame::openCoinStore() {
    addChild(LayerCoinsStore::create(), kCoinStoreZ, getNameTableEntry(kCoinStoreEntry));
}

void SceneGame::goHome() {
    eng::Director* director = eng::Director::getInstance();
    // A second request while the fade runs would start a second home scene.
    if (director->isTransitionRunning()) return;
    director->replaceSceneWithFade(kHomeFade, SceneHome::createScene());
}

void SceneGame::showLose() {
    // While a lost screen shows, create() gives none: a second report takes no second life.
    if (LayerLose* lose = LayerLose::create()) addChild(lose, 0, kLoseName);
}

// The static video type decides the reward: 3 or 5 shots. Any other type returns before the offer
// or the board is touched. The offer popup is looked up by name and may be absent; the shots are
// added either way.
void SceneGame::onVideoWatched() {
    int shots = 0;
    if (NodeRewardedVideo::type == kVideoThreeMoves) {
        shots = 3;
    } else if (NodeRewardedVideo::type == kVideoFiveMoves) {
        shots = 5;
    } else {
        return;  // the feature that asked for the video grants its own reward
    }
    LayerGameUI* hud = root_ ? root_->getHud() : nullptr;
    if (hud) {
        if (auto* offer = dynamic_cast<LayerAddMovesVideo*>(
                hud->getChildByName(getNameTableEntry(kAddMovesVideoEntry)))) {
            offer->close();
        }
    }
    if (BubbleBoardLayer* board = root_ ? root_->getBoard() : nullptr) board->addExtraBubbles(shots);
}

// Credits at most one pack per call and returns at once, so several purchases are spread over
// several polls. With packs 2 and 5 pending, the first pass returns 2 and the next returns 5, and
// their popups open about a second apart.
int SceneGame::creditCoinPacks(eng::Node* scene) {
    mergePlatformState();
    for (int id = kFirstCoinPack; id <= kLastCoinPack; ++id) {
        if (!LayerCoinsStore::isItemBought(id)) continue;
        LayerCoinsStore::setItemBought(id, false);
        const int coins = SceneBase::coinPackCoins(id);
        // The coins are added before the popup is tried, so a null scene or a popup that fails to
        // load costs the player only the message.
        ItemCoins::addCoins(coins);
        if (scene) {
            LayerMessage* popup = LayerMessage::create();
            if (popup && popup->init(kPurchaseLayout, kPurchaseTitleText, kPurchaseMessageText,
                                     kPurchaseButtonText, 1)) {
                scene->addChild(popup, kPurchasePopupZ);
                if (eng::Node* message = popup->getMessageLabel()) {
                    // The coin amount replaces whatever text init() gave this label.
                    setLocalizedText(message, std::to_string(coins));
                    message->setScale(1.0f);
                }
            }
        }
        return id;
    }
    return 0;
}

}  // namespace qb
