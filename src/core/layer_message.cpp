/*
 * Builds a one-button message popup in two steps: create() runs the init without arguments, which
 * prepares only the base, and the caller then runs the init with five arguments to load the layout
 * and fill it.
 */
#include "core/layer_message.h"

#include "core/localisation.h"

namespace qb {

LayerMessage* LayerMessage::create() { return eng::createAndInit<LayerMessage>(); }

bool LayerMessage::init() { return PopupLayer::init(); }

bool LayerMessage::init(const std::string& layoutFile, int titleId, int messageId, int buttonId, int lines) {
    // When this fails on a new popup the three label pointers stay null, and so do their getters'
    // results.
    if (!initPopup(layoutFile, kDimOpacityMessage, kOpenEndFrame)) return false;

    bindPanelButton(kEntryClose);
    eng::Node* action = bindPanelButton(kEntryAction);
    title_ = textChild(getPanelChild(kEntryTitle));
    message_ = getPanelChild(kEntryMessage);
    button_ = textChild(action);

    if (title_) setLocalizedText(title_, titleId);
    if (message_) {
        if (lines >= 2)
            setLocalizedText(message_, messageId, lines);
        else
            setLocalizedText(message_, messageId);
    }
    if (button_) setLocalizedText(button_, buttonId);
    return true;
}

void LayerMessage::onButton(int) { close(); }

}  // namespace qb
