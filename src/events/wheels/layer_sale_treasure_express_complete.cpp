/*
 * Builds a popup panel in init with a title, a message and an OK button, and show then puts up to
 * four prize icons on it. show needs the panel that init makes, so it may run only after create
 * has succeeded. OK shuts the popup once and, after a short delay, sends the treasure express
 * layer beside it on a new trip.
 */
#include "events/wheels/layer_sale_treasure_express_complete.h"

#include "core/inventory.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "events/boards/board_ui.h"
#include "events/boards/dream_dash_art.h"
#include "events/wheels/layer_sale_treasure_express.h"
#include "formats/name_table.h"

namespace qb {

namespace {
constexpr int kTextTitle = 13, kTextMessage = 10, kTextOk = 3;
constexpr float kRemoveAfter = 1.0f / 3.0f;
const eng::Size kPanelSize(620, 520);
}  // namespace

LayerSaleTreasureExpressComplete* LayerSaleTreasureExpressComplete::create() {
    return eng::createAndInit<LayerSaleTreasureExpressComplete>();
}

bool LayerSaleTreasureExpressComplete::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wor_must");
    panel_ = addDashPopupPanel(this, kPanelSize,
                               TextTable::getString(LayerSaleTreasureExpress::kTexts, kTextTitle),
                               kDimOpacityDefault);
    eng::Label* message = board_ui::text("", 28);
    message->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    message->setPosition(eng::Vec2(kPanelSize.width / 2, 370));
    panel_->addChild(message, 3);
    setLocalizedText(message, TextTable::getString(LayerSaleTreasureExpress::kTexts, kTextMessage), 2);
    fitTextToBox(message, eng::Size(540, 90));
    eng::Node* ok = addDashButton(
        panel_, "express/btn_ok.png", eng::Size(220, 86), "#43a047", "", kTagOk,
        eng::Vec2(kPanelSize.width / 2, 80), [this](int) { onOk(); }, [this] { return !closing_; });
    eng::Label* caption = board_ui::text(kTextOk, 34, eng::Size(180, 60));
    caption->setPosition(eng::Vec2(110, 43));
    ok->addChild(caption, 5);
    return true;
}

void LayerSaleTreasureExpressComplete::show(const std::vector<std::pair<int, int>>& prizes) {
    for (size_t i = 0; i < prizes.size() && i < 4; ++i) {
        eng::Node* icon = Inventory::createItemIcon(prizes[i].first, prizes[i].second, 0, false);
        if (!icon) continue;
        icon->setScale(0.9f);
        // Icons stand 130 apart, centred on the panel: the first at 310 - 195 = 115, the fourth at
        // 505. The place comes from i, so a prize without an icon leaves a gap.
        icon->setPosition(eng::Vec2(kPanelSize.width / 2 + 130.0f * (static_cast<float>(i) - 1.5f), 230));
        panel_->addChild(icon, 3);
    }
}

void LayerSaleTreasureExpressComplete::onOk() {
    if (closing_) return;
    // Set before the delay starts, so a second tap cannot queue another trip and another removal.
    closing_ = true;
    playSoundEffect("yk_for_short");
    runAction(eng::Sequence::create(eng::DelayTime::create(kRemoveAfter), eng::CallFunc::create([this] {
                                        // The express is looked up when the delay ends, not at the
                                        // tap. If it has gone by then, the cast gives null and the
                                        // popup just closes.
                                        eng::Node* parent = getParent();
                                        const std::string name =
                                            getNameTableEntry(LayerSaleTreasureExpress::kNameEntry);
                                        if (auto* express = dynamic_cast<LayerSaleTreasureExpress*>(
                                                parent ? parent->getChildByName(name) : nullptr))
                                            express->startNewTrip();
                                    }),
                                    eng::RemoveSelf::create()));
}

}  // namespace qb
