#include "level/item_end_game.h"

#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "formats/name_table.h"
#include "level/hud_binding.h"
#include "level/layer_add_moves_video.h"
#include "level/layer_confirm_quit_level.h"
#include "level/layer_quit_level.h"

namespace qb {

ItemEndGame* ItemEndGame::create() { return eng::createAndInit<ItemEndGame>(); }

void ItemEndGame::attachTo(eng::Node* layoutNode, eng::Node* owner) {
    layoutNode_ = layoutNode;
    owner_ = owner;
    timeline_ = bindToLayoutNode(this, layoutNode_, owner_, kTimelineEntry, 0);
    button_ = findByEntries(layoutNode_, {kPanelEntry, kButtonEntry});
    label_ = textChild(button_);
    if (button_) addButtonTouchConvention(button_, [this](int) { quit(); });
    refresh();
}

void ItemEndGame::refresh() {
    // Two lines fill the small button at a readable size; one line shrinks to a whisper.
    if (!label_) return;
    setLocalizedText(label_, kLabelText, 2);
    fitTextToBox(label_, kLabelBox);
}

void ItemEndGame::quit() {
    // Once the level is won (the shot bonus may still be running) there is nothing left to leave.
    if (!owner_ || isRunningLevelWon()) return;
    if (canOfferThreeMoves() || canOfferFiveMoves()) {
        owner_->addChild(LayerAddMovesVideo::create(), 0, getNameTableEntry(kAddMovesVideoEntry));
    } else if (!LayerConfirmQuitLevel::hasCollectedInLevel()) {
        // The whole test, tickets included: leaving with tickets goes through the confirmation.
        playSoundEffect(kSoundButton);
        owner_->addChild(LayerQuitLevel::create(), 0, kQuitLevelName);
    } else {
        owner_->addChild(LayerConfirmQuitLevel::create(), 0, kConfirmQuitName);
    }
}

}  // namespace qb
