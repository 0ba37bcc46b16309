#include "level/layer_bubble_guide.h"

#include "board/level_config.h"
#include "core/localisation.h"
#include "core/ui_conventions.h"

namespace qb {

namespace {
constexpr int kHintLevels[] = {1, 2, 4, 8, 11};
constexpr int kHintLines[] = {2, 1, 1, 2, 2};
}  // namespace

LayerBubbleGuide* LayerBubbleGuide::create() { return eng::createAndInit<LayerBubbleGuide>(); }

int LayerBubbleGuide::hintIndexOf(int level) {
    for (int i = 0; i < 5; ++i) {
        if (kHintLevels[i] == level) return i;
    }
    return -1;
}

int LayerBubbleGuide::getHintIndex() { return hintIndexOf(LevelConfig::level()); }

int LayerBubbleGuide::hintLines(int hint) { return hint >= 0 && hint < 5 ? kHintLines[hint] : 1; }

bool LayerBubbleGuide::init() {
    if (!PopupLayer::init()) return false;
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacity)) return false;
    bindPanelButton(kEntryClose);
    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) setLocalizedText(title, kTextTitle);
    eng::Node* panel = getPanel();
    eng::Node* button = panel ? panel->getChildByName(kButtonName) : nullptr;
    bindButton(button);
    if (eng::Node* label = textChild(button)) setLocalizedText(label, kTextButton);
    const int hint = getHintIndex();
    if (eng::Node* message = getPanelChild(kEntryMessage); message && hint >= 0)
        setLocalizedText(message, hintText(hint), hintLines(hint));
    return true;
}

void LayerBubbleGuide::onButton(int) { close(); }

}  // namespace qb
