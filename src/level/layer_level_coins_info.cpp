/*
 * Builds a popup from a layout table entry, localises its action label, title and message, and
 * leaves the closing to the base class.
 */
#include "level/layer_level_coins_info.h"

#include "core/localisation.h"

namespace qb {

namespace {
constexpr int kTextOk = 3;
constexpr int kTextTitle = 41;
constexpr int kTextMessage = 42;
}  // namespace

LayerLevelCoinsInfo* LayerLevelCoinsInfo::create() { return eng::createAndInit<LayerLevelCoinsInfo>(); }

bool LayerLevelCoinsInfo::init() {
    if (!PopupLayer::init()) return false;
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault)) return false;
    bindPanelButton(kEntryClose);
    // A label that is not found is skipped, so the popup still opens without that text.
    if (eng::Node* label = textChild(bindPanelButton(kEntryAction))) setLocalizedText(label, kTextOk);
    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) setLocalizedText(title, kTextTitle);
    if (eng::Node* message = getPanelChild(kEntryMessage)) setLocalizedText(message, kTextMessage, 2);
    return true;
}

void LayerLevelCoinsInfo::onButton(int) { close(); }

}  // namespace qb
