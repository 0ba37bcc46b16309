/*
 * Reuses the panel's child named "Text" or creates it on first use, so later calls rewrite the
 * same label and return it.
 */
#include "events/win_panel_text.h"

#include "core/localisation.h"
#include "eng/ui/text.h"

namespace qb {

eng::ui::Text* setWinPanelText(eng::Node* panel, const std::string& text) {
    auto* label = dynamic_cast<eng::ui::Text*>(panel->getChildByName("Text"));
    if (!label) {
        label = eng::ui::Text::create(text, kWestFont, 36);
        label->setName("Text");
        panel->addChild(label);
    }
    setLocalizedText(label, text);
    return label;
}

}  // namespace qb
