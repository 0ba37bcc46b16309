/*
 * Builds a popup of three rules in init, each a picture on the left and a localised text on the
 * right, with a close button in the corner. The close button sets closing_, which turns off its
 * own active check, and the layer removes itself a third of a second later.
 */
#include "events/wheels/layer_sale_treasure_express_help.h"

#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "events/boards/board_ui.h"
#include "events/boards/dream_dash_art.h"
#include "events/wheels/layer_sale_treasure_express.h"
#include "events/wheels/treasure_express_art.h"

namespace qb {

namespace {
constexpr int kTextTitle = 5;
// Paired by index with the pictures of rulePicture, so the order of both must change together.
constexpr int kRuleRows[] = {6, 7, 8};
constexpr float kRemoveAfter = 1.0f / 3.0f;

std::string text(int row) { return TextTable::getString(LayerSaleTreasureExpress::kTexts, row); }

// The picture beside each rule: a ticket, the lit ring slot, the engine.
eng::Node* rulePicture(int i) {
    switch (i) {
        case 0: {
            eng::Node* ticket = treasure_express_art::ticket();
            ticket->setScale(1.5f);
            return ticket;
        }
        case 1: {
            eng::Node* node = treasure_express_art::highlight();
            eng::Node* slot = treasure_express_art::slot();
            node->addChild(slot, 1);
            // The sample prize is fixed at slot 2 of tier 1 and does not follow the player's tier.
            slot->addChild(treasure_express_art::prizeIcon(2, 1), 2);
            node->setScale(0.6f);
            return node;
        }
        // Takes i = 2 and whatever else comes, so a node is returned on every path.
        default: {
            eng::Node* engine = treasure_express_art::locomotive();
            engine->setScale(0.55f);
            return engine;
        }
    }
}
}  // namespace

LayerSaleTreasureExpressHelp* LayerSaleTreasureExpressHelp::create() {
    return eng::createAndInit<LayerSaleTreasureExpressHelp>();
}

bool LayerSaleTreasureExpressHelp::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wor_must");
    const eng::Size size(620, 760);
    eng::Node* panel = addDashPopupPanel(this, size, text(kTextTitle), kDimOpacityMessage);
    for (int i = 0; i < 3; ++i) {
        // Rows are 185 apart from the top down: y is 560, 375 and 190.
        const float y = 560.0f - 185.0f * static_cast<float>(i);
        eng::Node* picture = rulePicture(i);
        picture->setPosition(eng::Vec2(95, y));
        panel->addChild(picture, 2);
        eng::Label* rule = board_ui::text("", 24);
        rule->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
        rule->setPosition(eng::Vec2(370, y));
        panel->addChild(rule, 3);
        setLocalizedText(rule, text(kRuleRows[i]), 3);
        // The fit comes after the text is set, because it works on the text the label holds.
        fitTextToBox(rule, eng::Size(410, 150));
    }
    addDashButton(
        panel, "express/btn_help_close.png", eng::Size(70, 70), "#e53935", "cross", kTagClose,
        eng::Vec2(size.width - 30, size.height - 30),
        [this](int) {
            // Closing is marked at the tap, so no further tap is taken while the delay runs.
            closing_ = true;
            playSoundEffect("yk_for_short");
            runAction(eng::Sequence::create(eng::DelayTime::create(kRemoveAfter), eng::RemoveSelf::create()));
        },
        [this] { return !closing_; });
    return true;
}

}  // namespace qb
