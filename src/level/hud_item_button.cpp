/*
 * Shows a tool's stock or price on a HUD button and turns a release into payment and use. attachTo
 * finds the parts and registers the tap, and refresh redraws from the inventory. Subclasses supply
 * the price and the effect, while onRelease fixes the order: check the board, pay, use, redraw.
 */
#include "level/hud_item_button.h"

#include <string>

#include "board/bubble_board_layer.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "core/ui_conventions.h"
#include "eng/layout/action_timeline.h"
#include "eng/ui/button.h"
#include "formats/name_table.h"
#include "level/hud_binding.h"

namespace qb {

void HudItemButton::attachTo(eng::Node* layoutNode, eng::Node* owner) {
    layoutNode_ = layoutNode;
    owner_ = owner;
    timeline_ = bindToLayoutNode(this, layoutNode_, owner_, parts_.timelineEntry, parts_.attachFrame);

    eng::Node* panel = childByEntry(layoutNode_, kPanelEntry);
    button_ = dynamic_cast<eng::ui::Button*>(childByEntry(panel, parts_.buttonEntry));
    countLabel_ = childByEntry(panel, kCountLabelEntry);
    pricePanel_ = childByEntry(panel, kPricePanelEntry);
    priceLabel_ = textChild(pricePanel_);
    if (parts_.extraLabel && panel) extraLabel_ = panel->getChildByName(kExtraLabelName);
    if (button_) addButtonTouchConvention(button_, [this](int) { onRelease(); });
    refresh();
}

// Parts the layout lacks are null and skipped. Both branches set every part they share, so a
// button can go from locked to unlocked and back.
void HudItemButton::refresh() {
    if (extraLabel_) extraLabel_->setVisible(false);
    if (Inventory::isUnlocked(item_)) {
        if (button_) button_->setEnabled(true);
        if (layoutNode_) layoutNode_->setOpacity(255);
        const int owned = Inventory::getCount(item_);
        if (owned >= 1) {
            if (countLabel_) {
                countLabel_->setVisible(true);
                setLocalizedText(countLabel_, std::to_string(owned) + " " + getStringById(kCountSuffixText));
            }
            if (pricePanel_) pricePanel_->setVisible(false);
        } else {
            if (countLabel_) countLabel_->setVisible(false);
            if (pricePanel_) pricePanel_->setVisible(true);
            if (priceLabel_) setLocalizedText(priceLabel_, TextTable::formatThousands(price()));
        }
    } else {
        if (layoutNode_) layoutNode_->setOpacity(kLockedOpacity);
        if (pricePanel_) pricePanel_->setVisible(false);
        if (countLabel_) countLabel_->setVisible(false);
        if (button_) button_->setEnabled(false);
    }
}

void HudItemButton::onRelease() {
    if (parts_.clickSound) playSoundEffect(parts_.clickSound);
    BubbleBoardLayer* board = BubbleBoardLayer::getInstance();
    if (board && board->canUseTool()) {
        if (Inventory::getCount(item_) >= 1) {
            // A subclass that returns false from takesOwnedItem keeps its stock here, yet still
            // needs a count of at least 1 to get this far.
            if (takesOwnedItem()) Inventory::addItem(item_, -1);
            use(*board);
        } else if (ItemCoins::spend(price())) {
            onPaid();
            use(*board);
        }
    }
    refresh();
}

}  // namespace qb
