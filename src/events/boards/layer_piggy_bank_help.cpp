#include "events/boards/layer_piggy_bank_help.h"

#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "events/boards/dream_dash_art.h"

namespace qb {

namespace {
constexpr int kTextTitle = 585;
}  // namespace

LayerPiggyBankHelp* LayerPiggyBankHelp::create() { return eng::createAndInit<LayerPiggyBankHelp>(); }

bool LayerPiggyBankHelp::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wor_must");
    eng::Node* panel =
        addDashPopupPanel(this, eng::Size(620, 700), getStringById(kTextTitle), kDimOpacityMessage);
    auto* piggy = eng::Sprite::createWithSpriteFrame(piggyFrame(false));
    // Reduced to 0.7 and placed high on the 700-point panel, the piggy stands above the texts.
    piggy->setScale(0.7f);
    piggy->setPosition(eng::Vec2(310, 540));
    panel->addChild(piggy, 1);
    addDashHelpBody(this, panel, {586, 587, 588}, 23, 400, 120, kTagClose, eng::Vec2(590, 670), closing_);
    return true;
}

}  // namespace qb
