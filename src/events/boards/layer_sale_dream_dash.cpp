/*
 * Builds the popup that offers three dice packs and passes the chosen pack on to the Java side.
 * Each row is put together from kGoods, kAmounts and kPrices under one pack index, and that index
 * is also the tag of the row's buy button, so the three tables must keep the same order. The buy
 * buttons and the cross share onButton, where a buy sends a message and the cross starts the
 * removal.
 */
#include "events/boards/layer_sale_dream_dash.h"

#include <cstdio>
#include <string>

#include "core/inventory.h"
#include "core/java_bridge.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "events/boards/dream_dash_art.h"

namespace qb {

namespace {
constexpr int kTextTitle = 569;
// The goods each pack's picture shows, as its crediting pays them.
constexpr std::array<std::array<int, 4>, 3> kGoods = {{
    {kItemDashDice, kItemAddFiveMoves, kItemUndo, kItemNone},
    {kItemDashDice, kItemBooster1, kItemWildBall, kItemNone},
    {kItemDashDice, kItemBooster4, kItemAddFiveMoves, kItemWildBall},
}};
}  // namespace

LayerSaleDreamDash* LayerSaleDreamDash::create() { return eng::createAndInit<LayerSaleDreamDash>(); }

bool LayerSaleDreamDash::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_pol_classical");
    eng::Node* panel =
        addDashPopupPanel(this, eng::Size(640, 860), getStringById(kTextTitle), kDimOpacityDefault);
    for (int pack = 0; pack < 3; ++pack) {
        const float y = 660 - pack * 240.0f;
        auto* row = eng::Sprite::createWithSpriteFrame(
            dashStyledFrame("dream_dash/sale_row.png", eng::Size(580, 210), "panel", "#fff3e0", "#ff8f00"));
        row->setPosition(eng::Vec2(320, y));
        panel->addChild(row, 1, "bubble_" + std::to_string(pack + 1));
        // Packs 0 and 1 end in kItemNone and show three icons; pack 2 shows four.
        const int shown = kGoods[pack][3] == kItemNone ? 3 : 4;
        // Index 3 of kAmounts is stepped over, so pack 2 gives 20, 15, 11 and 11.
        const int amounts[4] = {kAmounts[pack][0], kAmounts[pack][1], kAmounts[pack][2], kAmounts[pack][4]};
        for (int i = 0; i < shown; ++i) {
            eng::Node* icon = Inventory::createItemIcon(kGoods[pack][i], 1, 0, false);
            // The x position comes from i, so a missing icon leaves its place empty and the others
            // stay where they are.
            if (!icon) continue;
            const eng::Vec2 at(60 + i * 95.0f, 120);
            icon->setScale(i == 0 ? 0.7f : 0.55f);
            icon->setPosition(at);
            for (eng::Node* child : icon->getChildren()) {
                // The icon's own text is hidden because the amount is written by the label added
                // below it.
                if (dynamic_cast<eng::Label*>(child) || child->getName() == "Text") child->setVisible(false);
            }
            row->addChild(icon, 1);
            addDashLabel(row, "x" + std::to_string(amounts[i]), 26, at + eng::Vec2(0, -62));
        }
        char price[24];
        std::snprintf(price, sizeof price, "$ %.2f", kPrices[pack]);
        addDashButton(
            row, "dream_dash/btn_buy.png", eng::Size(170, 80), "#43a047", price, pack, eng::Vec2(480, 105),
            [this](int tag) { onButton(tag); }, [this] { return !closing_; });
    }
    addDashButton(
        panel, "dream_dash/btn_popup_close.png", eng::Size(70, 70), "#e53935", "cross", kTagClose,
        eng::Vec2(610, 830), [this](int tag) { onButton(tag); }, [this] { return !closing_; });
    return true;
}

void LayerSaleDreamDash::onButton(int tag) {
    playSoundEffect("yk_cli_equivalent");
    // Setting closing_ turns the predicates given to the buttons false for the 0.367 s until the
    // layer removes itself.
    if (tag == kTagClose) {
        closing_ = true;
        playSoundEffect("yk_pol_classical");
        runAction(eng::Sequence::create(eng::DelayTime::create(0.367), eng::RemoveSelf::create()));
        return;
    }
    // The pack index is added to the first message: pack 2 sends 72.
    if (tag >= 0 && tag < 3) sendMessageToJava(kFirstMessage + tag);
}

}  // namespace qb
