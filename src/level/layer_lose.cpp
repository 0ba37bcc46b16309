/*
 * Handles a lost level in two phases. Building the screen charges the life, logs the loss and
 * resets two static counters. A button tap then plays the closing animation and, after
 * kRemoveDelay, either posts go_to_level or removes the screen; for a retry the pre-level popup is
 * added at once. The shownLose pointer guards the first phase against repeats and the acted_ flag
 * guards the second.
 */
#include "level/layer_lose.h"

#include <algorithm>
#include <string>

#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "core/game_clock.h"
#include "core/java_bridge.h"
#include "core/layer_lives.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "home/item_quest_icon.h"
#include "home/scene_home.h"
#include "level/item_star_meter.h"
#include "level/layer_play_level.h"
#include "level/layer_quit_level.h"
#include "level/level_analytics.h"

namespace qb {

namespace {
constexpr int kTextRetry = 77;
constexpr int kTextHome = 78;
constexpr int kTextLevelCoins = 79;
constexpr int kTextPopCoins = 80;
constexpr int kTextTotal = 81;
constexpr int kTextTitle = 83;
constexpr int kEntryCoinBlock = 28;
constexpr int kEntryLine1 = 715, kEntryLine2 = 716, kEntryLine3 = 717;
constexpr int kEntryTotal = 718, kEntryStreak = 37, kEntryLevelCoins = 720;
// Scales the elapsed time, not the play count: an elapsed value of 1500 is logged as 2, and 599 as
// 0, because the integer division drops the rest.
constexpr int kPlayTimesDivisor = 600;

// The lost screen on screen now; a second one is refused while it lives.
LayerLose* shownLose = nullptr;
}  // namespace

LayerLose* LayerLose::create() { return eng::createAndInit<LayerLose>(); }

LayerLose::~LayerLose() {
    // The pointer may already name a newer screen, since one without a parent does not block its
    // successor; only the screen it names may clear it.
    if (shownLose == this) shownLose = nullptr;
}

int LayerLose::leftBubblesTenths(int bubbles, int startBubbles) {
    // Without a start count the share is undefined; bubbles added in play may push it past 10.
    if (startBubbles <= 0) return 0;
    // For example, 7 of 40 bubbles give 1.75, truncated to 1, and 50 of 40 give 12.5, held at 10.
    // The inner clamp comes before the cast because converting a float outside the range of int is
    // undefined.
    const float tenths = static_cast<float>(bubbles) * 10.0f / static_cast<float>(startBubbles);
    return std::clamp(static_cast<int>(std::clamp(tenths, 0.0f, 10.0f)), 0, 10);
}

bool LayerLose::init() {
    if (!PopupLayer::init()) return false;
    // A second "show_lose" must not take a second life or log the loss twice.
    if (shownLose && shownLose->getParent()) return false;
    // A level decided won is never lost, whatever quit was asked for around the win.
    if (isRunningLevelWon()) return false;
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault)) return false;
    // Set only after the layout has loaded, so a failed build leaves no claim. The refusal above
    // also asks for a parent, so it takes hold once the caller has added this screen.
    shownLose = this;

    bindPanelButton(kEntryClose);
    if (eng::Node* label = textChild(bindPanelButton(kEntryRetry))) setLocalizedText(label, kTextRetry);
    if (eng::Node* label = textChild(bindPanelButton(kEntryHome))) setLocalizedText(label, kTextHome);
    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) setLocalizedText(title, kTextTitle);
    eng::Node* block = getPanelChild(kEntryCoinBlock);
    if (eng::Node* label = childByEntry(block, kEntryLine1)) setLocalizedText(label, kTextLevelCoins);
    if (eng::Node* label = childByEntry(block, kEntryLine2)) setLocalizedText(label, kTextPopCoins);
    if (eng::Node* label = childByEntry(block, kEntryLine3)) setLocalizedText(label, kTextTotal);

    // Comes after the refusals and the layout load, so a screen that is not built costs no life
    // and logs nothing.
    takeLifeAndLog();
    ItemQuestIcon::tempCount = 0;
    ItemStarMeter::starsCount = 0;
    return true;
}

void LayerLose::takeLifeAndLog() {
    // Unlimited lives suspend the count: a loss then costs nothing.
    if (!LayerLives::hasUnlimitedLives()) LayerLives::setLives(LayerLives::getLives() - 1);
    refresh();

    const int level = LevelConfig::level();
    const int plays = getStoredInt("level_play_times", 0);
    const int elapsed = getGameSeconds() - BubbleBoardLayer::startTime;
    const BubbleBoardLayer* board = BubbleBoardLayer::getInstance();
    // Without a board the log carries 0, the same value as a board with no bubbles left.
    const int left = board ? leftBubblesTenths(board->bubbleCount(), board->getStartBubbleCount()) : 0;
    sendLevelEvent("a_lose_left_bubbles_percent", level, left);
    sendLevelEvent("a_lose_score", level, ItemStarMeter::score / 1000);
    sendLevelEvent("a_lose_play_times", level, plays);
    sendLevelEvent("a_lose_play_how_long", level, elapsed / kPlayTimesDivisor);
}

void LayerLose::refresh() {
    eng::Node* block = getPanelChild(kEntryCoinBlock);
    // One string serves both the streak line and the total, because a loss adds no level coins: 35
    // streak coins show as 35, 0 and 35.
    const std::string streak = std::to_string(BubbleBoardLayer::streakCoinsCount);
    if (eng::Node* text = textChild(childByEntry(block, kEntryStreak))) setLocalizedText(text, streak);
    if (eng::Node* text = textChild(childByEntry(block, kEntryLevelCoins))) setLocalizedText(text, "0");
    if (eng::Node* text = childByEntry(block, kEntryTotal)) setLocalizedText(text, streak);
    // The sound belongs to refresh(), so every further call would play it again; init() reaches it
    // once, through takeLifeAndLog().
    playSoundEffect(kLoseSound);
}

void LayerLose::onButton(int tag) {
    // One choice per screen: a second tap during the close must not go home or retry twice.
    if (acted_) return;
    acted_ = true;
    playSoundEffect(kButtonSound);
    if (eng::ActionTimeline* timeline = getTimeline())
        timeline->gotoFrameAndPlay(kCloseStartFrame, kCloseEndFrame, false);

    // Every tag other than kTagRetry goes home, so a button with an unexpected tag leaves the
    // level rather than retrying.
    if (tag != kTagRetry) {
        runAction(eng::Sequence::create(eng::DelayTime::create(kRemoveDelay), eng::CallFunc::create([] {
                                            sendMessageToJava(kMessageInterstitial);
                                            // Written before the notification goes out, so
                                            // whatever handles it finds the value in place.
                                            SceneHome::fromType = kEnterFromLevelLeft;
                                            eng::NotificationCenter::getInstance()->postNotification(
                                                "go_to_level");
                                        })));
        return;
    }

    // The removal waits for kRemoveDelay, so this layer is still attached when getParent() is read
    // below.
    runAction(eng::Sequence::create(eng::DelayTime::create(kRemoveDelay), eng::RemoveSelf::create()));
    sendMessageToJava(kMessageInterstitial);
    if (eng::Node* parent = getParent()) {
        if (LayerPlayLevel* popup = LayerPlayLevel::create()) {
            // init() has already run without this flag, but it is in place before the popup joins
            // the parent.
            popup->setOpenedInLevelScene(true);
            parent->addChild(popup, 0, getNameTableEntry(kPlayLevelNameEntry));
        }
    }
}

}  // namespace qb
