#include "events/boards/layer_dream_dash_help.h"

#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "events/boards/dream_dash_art.h"

namespace qb {

namespace {
constexpr const char* kRules[] = {
    "Win levels to collect tickets:#every 12 tickets give 3 dice.",
    "Roll the dice to move along the road.#Every square you pass fills the meter.",
    "Stop on a prize to win it. Fill the meter#three times to finish the board!",
};
}  // namespace

LayerDreamDashHelp* LayerDreamDashHelp::create() { return eng::createAndInit<LayerDreamDashHelp>(); }

bool LayerDreamDashHelp::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wor_must");
    eng::Node* panel = addDashPopupPanel(this, eng::Size(620, 640), "How to play", kDimOpacityMessage);
    float y = 480;
    for (const char* rule : kRules) {
        std::string text = rule;
        for (char& c : text) c = c == '#' ? '\n' : c;
        eng::Label* label = addDashLabel(panel, text, 26, eng::Vec2(310, y));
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
