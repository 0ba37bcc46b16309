/*
 * Asks before ending the app and treats every answer but quit as a cancel. init binds the buttons,
 * sets the texts and registers the back key, whose handler goes through onButton with the close
 * tag, so a key press and a tap take the same path.
 */
#include "core/layer_quit_game.h"

#include "core/back_key.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "eng/runtime/director.h"

namespace qb {

namespace {
constexpr int kTextQuit = 87;
constexpr int kTextCancel = 88;
constexpr int kTextTitle = 97;
constexpr int kTextMessage = 98;
}  // namespace

LayerQuitGame* LayerQuitGame::create() { return eng::createAndInit<LayerQuitGame>(); }

bool LayerQuitGame::init() {
    if (!PopupLayer::init()) return false;
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault)) return false;
    bindPanelButton(kEntryClose);
    if (eng::Node* label = textChild(bindPanelButton(kEntryCancel))) setLocalizedText(label, kTextCancel);
    if (eng::Node* label = textChild(bindPanelButton(kEntryQuit))) setLocalizedText(label, kTextQuit);
    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) setLocalizedText(title, kTextTitle);
    if (eng::Node* message = getPanelChild(kEntryMessage)) setLocalizedText(message, kTextMessage, 2);
    // The back key cancels, as a phone's quit question does.
    BackKey::setHandler(this, [this] { onButton(kTagClose); });
    return true;
}

void LayerQuitGame::onButton(int tag) {
    // Only the quit tag ends the app; a new button with another tag would cancel by default.
    if (tag == kTagQuit) {
        playSoundEffect(kSoundButton);
        eng::Director::getInstance()->end();
    } else {
        close();
    }
}

}  // namespace qb
