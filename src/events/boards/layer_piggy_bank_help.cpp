#include "events/boards/layer_piggy_bank_help.h"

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
constexpr int kTextTitle = 585;
constexpr int kTextRules[] = {586, 587, 588};
}  // namespace

LayerPiggyBankHelp* LayerPiggyBankHelp::create() { return eng::createAndInit<LayerPiggyBankHelp>(); }

bool LayerPiggyBankHelp::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wor_must");
    eng::Node* panel =
        addDashPopupPanel(this, eng::Size(620, 700), getStringById(kTextTitle), kDimOpacityMessage);
    auto* piggy = eng::Sprite::createWithSpriteFrame(piggyFrame(false));
    piggy->setScale(0.7f);
    piggy->setPosition(eng::Vec2(310, 540));
    panel->addChild(piggy, 1);
    float y = 400;
    for (int id : kTextRules) {
        std::string text = getStringById(id);
        for (char& c : text) c = c == '#' ? '\n' : c;
        eng::Label* label = addDashLabel(panel, text, 23, eng::Vec2(310, y));
        label->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
        y -= 120;
    }
    addDashButton(
        panel, "dream_dash/btn_popup_close.png", eng::Size(70, 70), "#e53935", "cross", kTagClose,
        eng::Vec2(590, 670),
        [this](int) {
            closing_ = true;
            playSoundEffect("yk_for_short");
            runAction(eng::Sequence::create(eng::DelayTime::create(1.0 / 3), eng::RemoveSelf::create()));
        },
        [this] { return !closing_; });
    return true;
}

}  // namespace qb
