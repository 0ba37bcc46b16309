#include "level/layer_confirm_quit_level.h"

#include "core/localisation.h"
#include "eng/runtime/notification_center.h"
#include "events/wheels/node_magic_pair_ticket.h"
#include "events/wheels/node_mini_cup_ticket.h"
#include "events/wheels/node_treasure_express_ticket.h"
#include "events/wheels/node_wish_wheel_ticket.h"
#include "home/item_quest_icon.h"
#include "home/scene_home.h"
#include "merge/node_merge_ticket.h"

namespace qb {

namespace {
constexpr int kTextMessage = 99;
constexpr int kTextContinue = 100;
}  // namespace

bool LayerConfirmQuitLevel::hasCollectedInLevel() {
    return ItemQuestIcon::tempCount >= 1 || NodeMagicPairTicket::count >= 1 ||
           NodeMiniCupTicket::count >= 1 || NodeWishWheelTicket::count >= 1 ||
           NodeTreasureExpressTicket::count >= 1 || NodeMergeTicket::count >= 1;
}

LayerConfirmQuitLevel* LayerConfirmQuitLevel::create() { return eng::createAndInit<LayerConfirmQuitLevel>(); }

bool LayerConfirmQuitLevel::init() {
    if (!PopupLayer::init()) return false;
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault, kOpenEndFrame, kTallShift))
        return false;
    bindPanelButton(kEntryClose);
    if (eng::Node* label = textChild(bindPanelButton(kEntryContinue))) setLocalizedText(label, kTextContinue);
    if (eng::Node* message = getPanelChild(kEntryMessage)) setLocalizedText(message, kTextMessage, 2);
    return true;
}

void LayerConfirmQuitLevel::onButton(int tag) {
    close(kCloseStartFrame, kCloseEndFrame);
    if (tag == kTagContinue) return;
    SceneHome::fromType = kEnterFromLevelLeft;
    eng::NotificationCenter::getInstance()->postNotification("go_to_level");
}

}  // namespace qb
