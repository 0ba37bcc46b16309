#include "events/boards/layer_dream_dash_help.h"

#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "events/boards/dream_dash_art.h"

namespace qb {

namespace {
constexpr int kTextTitle = 328;
constexpr int kTextRules[] = {558, 559, 560};
}  // namespace

LayerDreamDashHelp* LayerDreamDashHelp::create() { return eng::createAndInit<LayerDreamDashHelp>(); }

bool LayerDreamDashHelp::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wor_must");
    eng::Node* panel =
        addDashPopupPanel(this, eng::Size(620, 640), getStringById(kTextTitle), kDimOpacityMessage);
    float y = 480;
    for (const int rule : kTextRules) {
        eng::Label* label = addDashLabel(panel, getStringById(rule), 26, eng::Vec2(310, y));
        label->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
        y -= 140;
    }
    addDashButton(
        panel, "dream_dash/btn_popup_close.png", eng::Size(70, 70), "#e53935", "cross", kTagClose,
        eng::Vec2(590, 610),
        [this](int) {
            closing_ = true;
            playSoundEffect("yk_for_short");
            runAction(eng::Sequence::create(eng::DelayTime::create(1.0 / 3), eng::RemoveSelf::create()));
        },
        [this] { return !closing_; });
    return true;
}

}  // namespace qb
