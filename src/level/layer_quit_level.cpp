/*
 * Asks whether to leave a running level and routes the answer. init() refuses to build once the
 * level is won and notes whether shots were left. onButton() uses that note to decide whether
 * staying brings back the out-of-moves offer, and the board's state to decide whether leaving
 * counts as a loss.
 */
#include "level/layer_quit_level.h"

#include "board/bubble_board_layer.h"
#include "core/back_key.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "eng/runtime/notification_center.h"
#include "home/scene_home.h"
#include "level/layer_out_of_moves.h"

namespace qb {

namespace {
constexpr int kTextTitle = 85;
constexpr int kTextMessage = 86;
constexpr int kTextLeave = 87;
constexpr int kTextStay = 88;
}  // namespace

bool isRunningLevelWon() {
    // Without a running board both questions answer false.
    const BubbleBoardLayer* board = BubbleBoardLayer::getInstance();
    return board && board->isLevelWon();
}

bool runningLevelHasShotsLeft() {
    const BubbleBoardLayer* board = BubbleBoardLayer::getInstance();
    return board && board->getRemainingBubbleCount() > 0;
}

LayerQuitLevel* LayerQuitLevel::create() { return eng::createAndInit<LayerQuitLevel>(); }

bool LayerQuitLevel::init() {
    if (!PopupLayer::init()) return false;
    if (isRunningLevelWon()) return false;
    // Noted at opening, so the answer follows the situation in which the player was asked.
    midLevel_ = runningLevelHasShotsLeft();
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault)) return false;
    bindPanelButton(kEntryClose);
    // The back key answers as the cross does.
    BackKey::setHandler(this, [this] {
        if (!isClosing()) onButton(kTagClose);
    });
    if (eng::Node* label = textChild(bindPanelButton(kEntryStay))) setLocalizedText(label, kTextStay);
    if (eng::Node* label = textChild(bindPanelButton(kEntryLeave))) setLocalizedText(label, kTextLeave);
    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) setLocalizedText(title, kTextTitle);
    if (eng::Node* message = getPanelChild(kEntryMessage)) setLocalizedText(message, kTextMessage, 2);
    return true;
}

void LayerQuitLevel::onButton(int tag) {
    close();
    if (tag != kTagLeave) {
        if (!midLevel_) LayerOutOfMoves::openOn(getParent(), getLocalZOrder());
        return;
    }
    // The win may have been decided while the popup was open; leaving then would lose it.
    if (isRunningLevelWon()) return;
    // After a shot the lost screen takes over; before one, the player goes straight home.
    if (BubbleBoardLayer::hasPlayed) {
        playSoundEffect(kSoundButton);
        eng::NotificationCenter::getInstance()->postNotification("show_lose");
        return;
    }
    SceneHome::fromType = kEnterFromLevelLeft;
    eng::NotificationCenter::getInstance()->postNotification("go_to_level");
}

}  // namespace qb
