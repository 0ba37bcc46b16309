#include "level/layer_quit_level.h"

#include "board/bubble_board_layer.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "eng/runtime/notification_center.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kTextTitle = 85;
constexpr int kTextMessage = 86;
constexpr int kTextLeave = 87;
constexpr int kTextStay = 88;
}  // namespace

LayerQuitLevel* LayerQuitLevel::create() { return eng::createAndInit<LayerQuitLevel>(); }

bool LayerQuitLevel::init() {
    if (!PopupLayer::init()) return false;
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault)) return false;
    bindPanelButton(kEntryClose);
    if (eng::Node* label = textChild(bindPanelButton(kEntryStay))) setLocalizedText(label, kTextStay);
    if (eng::Node* label = textChild(bindPanelButton(kEntryLeave))) setLocalizedText(label, kTextLeave);
    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) setLocalizedText(title, kTextTitle);
    if (eng::Node* message = getPanelChild(kEntryMessage)) setLocalizedText(message, kTextMessage, 2);
    return true;
}

void LayerQuitLevel::onButton(int tag) {
    close();
    if (tag != kTagLeave) return;
    if (BubbleBoardLayer::hasPlayed) {
        playSoundEffect(kSoundButton);
        eng::NotificationCenter::getInstance()->postNotification("show_lose");
        return;
    }
    SceneHome::fromType = kEnterFromLevelLeft;
    eng::NotificationCenter::getInstance()->postNotification("go_to_level");
}

}  // namespace qb
