/*
 * Shows the request to rate the game and counts presses of its rate button. canShow() joins three
 * limits: a fixed list of levels, the stored count of presses and a flag for the current run.
 * Whichever button is pressed, onButton() closes the popup and posts the notification that
 * continues the home scene's chain.
 */
#include "level/layer_rate_us.h"

#include <algorithm>
#include <array>

#include "board/level_config.h"
#include "core/java_bridge.h"
#include "core/localisation.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"

namespace qb {

namespace {
constexpr std::array<int, 9> kRateLevels = {7, 20, 38, 49, 62, 79, 95, 123, 150};
constexpr int kMaxPresses = 1;
constexpr int kTextTitle = 90;
constexpr int kTextBody = 91;
constexpr int kTextDetail = 92;
constexpr int kTextButton = 93;
constexpr const char* kContinueChain = "check_show_layer";
}  // namespace

bool LayerRateUs::hasShow = false;

bool LayerRateUs::isRateLevel(int level) {
    return std::find(kRateLevels.begin(), kRateLevels.end(), level) != kRateLevels.end();
}

bool LayerRateUs::canShow() {
    // The count may equal kMaxPresses: 0 or 1 stored presses still allow the popup, 2 end it for
    // good.
    return isRateLevel(LevelConfig::level()) && getStoredInt(kPressesKey, 0) <= kMaxPresses && !hasShow;
}

LayerRateUs* LayerRateUs::create() { return eng::createAndInit<LayerRateUs>(); }

bool LayerRateUs::init() {
    if (!PopupLayer::init()) return false;
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityMessage)) return false;
    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) setLocalizedText(title, kTextTitle);
    if (eng::Node* body = getPanelChild(kEntryBody)) setLocalizedText(body, kTextBody, 2);
    if (eng::Node* detail = getPanelChild(kEntryDetail)) setLocalizedText(detail, kTextDetail);
    bindPanelButton(kEntryClose);
    if (eng::Node* label = textChild(bindPanelButton(kEntryRate))) setLocalizedText(label, kTextButton);
    if (eng::Node* label = textChild(bindPanelButton(kEntryLater))) setLocalizedText(label, kTextButton);
    // Set last, so a popup that failed to build does not use up the one showing of this run.
    hasShow = true;
    return true;
}

void LayerRateUs::onButton(int tag) {
    // Started before close() so that it runs before the removal on the same frame.
    runAction(eng::Sequence::create(eng::DelayTime::create(kRemoveDelay), eng::CallFunc::create([] {
                                        eng::NotificationCenter::getInstance()->postNotification(
                                            kContinueChain);
                                    })));
    close();
    if (tag == kTagRate) {
        // Only the rate button counts; closing or choosing later leaves the stored number
        // unchanged.
        setStoredInt(kPressesKey, getStoredInt(kPressesKey, 0) + 1);
        sendMessageToJava(kMessageRatePage);
    }
}

}  // namespace qb
