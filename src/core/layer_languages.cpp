/*
 * Turns a scroll list of language buttons into a stored language choice. List nodes are looked up
 * by name on each use instead of being cached, so the helpers may return null and their callers
 * check for it. A slot is a row's place in the list, while the stored language index is a separate
 * number: languageAtListSlot leads from slot to index, and getLanguageListSlot gives the current
 * language's slot. init tags the rows, frames the current one and scrolls to it; later taps arrive
 * in onButton, which stores the choice before anything redraws.
 */
#include "core/layer_languages.h"

#include <algorithm>
#include <string>

#include "core/localisation.h"
#include "core/sound.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/scroll_view.h"

namespace qb {

namespace {
constexpr int kTextTitle = 30;
constexpr int kTextConfirm = 31;
// Must stay the same string as LayerSetting::kLanguageChanged, or the settings popup below would
// keep its old texts and flag.
constexpr const char* kLanguageChanged = "lifeboat_changed";
}  // namespace

LayerLanguages* LayerLanguages::create() { return eng::createAndInit<LayerLanguages>(); }

bool LayerLanguages::init() {
    if (!PopupLayer::init()) return false;
    // No dim layer of its own: the settings popup below has dimmed the screen already.
    if (!initPopup(getNameTableEntry(kLayoutEntry), -1)) return false;
    bindPanelButton(kEntryClose);
    bindPanelButton(kEntryConfirm);

    if (eng::ui::ScrollView* list = getList()) {
        list->setScrollBarWidth(0);
        for (int slot = 0; slot < kLanguageCount; ++slot) {
            eng::Node* button = getSlotButton(slot);
            if (!button) continue;
            // Tags start at 2 because the confirm button uses 1; slot 29 gets 31, and onButton
            // subtracts the same offset.
            button->setTag(slot + kFirstSlotTag);
            bindButton(button);
        }
    }
    select(getLanguageListSlot());
    // Show the current language: the list opens scrolled to its row.
    if (eng::ui::ScrollView* list = getList()) {
        const float range = -list->getMinInnerPosition().y;
        if (eng::Node* button = getSlotButton(getLanguageListSlot()); button && range > 0) {
            const float fromTop = list->getInnerContainerSize().height - button->getPositionY();
            // Puts the row in the middle of the view. With an inner height of 3000, a view of 1000
            // and a range of 2000, a button at y 1200 is 1800 from the top, and (1800 - 500) /
            // 2000 gives 65 percent.
            const float percent = (fromTop - list->getContentSize().height / 2) / range * 100.0f;
            // Rows near either end cannot be centred: at y 2900 the same sizes give -20 percent,
            // cut to 0.
            list->jumpToPercentVertical(std::clamp(percent, 0.0f, 100.0f));
        } else {
            list->jumpToTop();
        }
    }
    setTexts();
    return true;
}

eng::ui::ScrollView* LayerLanguages::getList() const {
    return dynamic_cast<eng::ui::ScrollView*>(getPanelChild(kEntryList));
}

eng::Node* LayerLanguages::getSlotButton(int slot) const {
    eng::ui::ScrollView* list = getList();
    if (!list || slot < 0 || slot >= kLanguageCount) return nullptr;
    // Button names count from 1, so slot 0 is the prefix followed by "1".
    return list->getChildByName(std::string(getNameTableEntry(kEntryButtonPrefix)) +
                                std::to_string(slot + 1));
}

eng::Node* LayerLanguages::getSelectionFrame() const {
    eng::ui::ScrollView* list = getList();
    return list ? list->getChildByName(getNameTableEntry(kEntrySelection)) : nullptr;
}

void LayerLanguages::setTexts() {
    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) setLocalizedText(title, kTextTitle);
    if (eng::Node* label = textChild(getPanelChild(kEntryConfirm))) setLocalizedText(label, kTextConfirm);
}

void LayerLanguages::select(int slot) {
    eng::Node* frame = getSelectionFrame();
    eng::Node* button = getSlotButton(slot);
    if (frame && button) frame->setPosition(button->getPosition());
}

void LayerLanguages::onButton(int tag) {
    if (tag == kTagClose || tag == kTagConfirm) {
        close();
        return;
    }
    const int slot = tag - kFirstSlotTag;
    // A tag outside the rows must not reach languageAtListSlot.
    if (slot < 0 || slot >= kLanguageCount) return;
    playSoundEffect(kSoundButton);
    setLanguageIndex(slot == 0 ? 0 : languageAtListSlot(slot));
    select(slot);
    // Posted after the index is stored, so observers that set their texts again read the new
    // language.
    eng::NotificationCenter::getInstance()->postNotification(kLanguageChanged);
    setTexts();
}

}  // namespace qb
